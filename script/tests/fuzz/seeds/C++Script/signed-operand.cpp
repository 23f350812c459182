int a[5/8*-8];
int c = a/b*-c;
{}
