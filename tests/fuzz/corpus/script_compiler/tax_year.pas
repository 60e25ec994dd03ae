var
  aFinished: Boolean;
  Kept: TObject;
procedure BeforeCalculate;
var i: Integer; s: string;
begin
  for i := 1 to 3 do s := s + IntToStr(i);
  if (Length(s) > 2) and not (s = '') then aFinished := False;
end;
