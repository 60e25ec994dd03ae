function Main: Variant;
var c: Currency; d: TDateTime; v: Variant;
begin
  c := 1.5; d := EncodeDate(2024, 1, 31); v := 4294967297;
  Result := CurrToStr(Abs(c)) + DateToStr(IncMonth(d, 1)) + StringOfChar('-', 3) + FormatCurr('0.00', c) + VarToStr(v);
end;
