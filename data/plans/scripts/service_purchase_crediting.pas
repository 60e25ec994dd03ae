{ Tier 2 members earn 1.8 percent of final average salary for each year of
  crediting service, tier 1 members 2 percent. }
var
  aMonthsAdj: integer;

procedure Calculate;
var
  a: TCustomQuestionAnswerValue;
  rate: Double;
begin
  a := Person.DBAct.Custom.Answers.ByQuestionID[2];
  if (a <> nil) and (a.AnswerID = 2) then
    rate := 1.8
  else
    rate := 2;
  Person.DBAct.CreditingValue := rate * Person.DBAct.CreditingYOS;
end;
