// ZELK language file: English
// One entry a line: its number, a blank and the text in double quotes.
// A text may run over several lines until its closing quote.
94 "must not be less than"
95 "must not be greater than"
96 "is not a valid number."
97 "The value of"
98 "must be greater than"
99 "must be less than"
109 "Cancel"
121 "OK"
4019 "Low-pass filter, order"
4020 "Bessel low-pass filter, 4th order"
4021 "Butterworth low-pass filter, 4th order"
