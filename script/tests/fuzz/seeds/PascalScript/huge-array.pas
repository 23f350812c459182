var a: array[0..67108863] of Integer;
begin end.