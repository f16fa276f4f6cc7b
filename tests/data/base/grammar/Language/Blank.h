1 "One"
2 "Two"
   
3 "Three"
