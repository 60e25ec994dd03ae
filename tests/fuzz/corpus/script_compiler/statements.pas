program P;
const K = 3; T = 'a''b';
var s: string; r: Double; a: array[0..2] of Integer; d: array of Variant;
function F(x: Integer; var y: Double; const z: string = 'q'): Integer;
var i: Integer;
begin
  for i := 0 to K - 1 do a[i] := i * 2;
  case x of 1, 2: Result := 1; 3..5: Result := 2; else Result := 0; end;
  try raise Exception.Create('e'); except on E: Exception do s := E.Message; end;
  try while x > 0 do begin Dec(x); if x = 2 then continue else break; end; finally s := s + z; end;
  repeat Inc(x) until (x >= 3) or not (x in [0..9]);
  with Exception.Create('w') do s := s + Message;
  SetLength(d, 2); d[0] := [1, 2]; Result := Length(d) + High(a) + Ord(T[1]);
end;
begin
  s := Format('%d %s', [F(1, r), FloatToStrF(r, ffFixed, 15, 2)]);
end.
