{ The plan's warning: the lump sum is the account, not a present value. }
procedure InitializePlan;
begin
  Plan.PlanWarning := 'The lump sum is the account balance at separation.';
  Plan.SetVariable('PayCreditPercent', 5.0);
end;
