// Language file used by the tests of the language table grammar
1 "One"
2 "Two "quoted" words"
   3 "Three, indented"

10 "Line one
// a comment between the lines of a text
line two
   // indented: part of the text
line three"
11 "Café crème"
12 "Lost its closing quote
13 "Thirteen"
14 "Blanks after the closing quote"   
20 "Kept "inner" quotes and a last one""
30 "Never closed
to the end of the file
