begin Print(1) end.
) Print(2);