1 "One"
5 "
6 "Six"
