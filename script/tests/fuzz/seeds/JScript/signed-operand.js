var a[5/8*-8], b[6/2/-3];
var c = a/b*-c, d = 4 div 2 * -1;
