// ZELK language file: English
// One entry a line: its number, a blank and the text in double quotes.
// A text may run over several lines until its closing quote.
109 "Cancel"
121 "OK"
