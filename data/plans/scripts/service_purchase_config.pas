{ The purchased-service editor shows only to a member who bought service. }
procedure ConfigAct;
var
  a: TCustomQuestionAnswerValue;
begin
  a := Person.DBAct.Custom.Answers.ByQuestionID[1];
  Plan.Custom.PromptDefs.ByName['PurchasedYears'].Visible := (a <> nil) and a.Checked;
end;
