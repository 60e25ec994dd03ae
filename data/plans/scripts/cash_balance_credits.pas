{ Pay credit of 5 percent of pay each pay period and an interest credit of
  4 percent a year, as the plan document's credit articles set them. The
  account reads them back from the shared variables. }
var
  gv_PayCreditPercent: Double;
  gv_InterestCreditPercent: Double;

procedure Calculate;
begin
  gv_PayCreditPercent := 5.0;
  gv_InterestCreditPercent := 4.0;
end;
