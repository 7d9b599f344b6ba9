#pragma once
// The global rounding rule: every stored amount, price and quantity is rounded to
// pintRoundDigits decimals after each arithmetic step, an exact half to the even
// neighbour.  "Exact half" is judged on the value's shortest decimal form, so 0.5e-9
// steps typed by an operator round as written.
double RoundNum(double dblValue);
// The same with an explicit number of decimals (0 to 15).
double RoundTo(double dblValue, int digits);
