{ Federal withholding: picks the schedule of the employee's Form W-4.
  The visible statuses M, S and H hold the Form W-4 of 2020 or later with
  the Step 2 box not checked; a Form W-4 of 2019 or earlier moves to M1, S1
  or H1 (allowances, no line 1g amount), the Step 2 box to M2, S2 or H2. }
var
  aFinished: Boolean;

procedure BeforeCalculate;
var
  Status: TTaxStatus;
  Abbr: string;
begin
  Status := Taxes.TaxYear.Statuses.StatusByAbbr[Taxes.StatusAbbr];
  if Status = nil then
    Status := Taxes.TaxYear.Statuses.DefaultStatus;
  if Status = nil then
    Exit;
  Abbr := Status.StatusAbbr;
  if Length(Abbr) <> 1 then
    Exit;
  if Taxes.FedUsePre2020W4 then
    Taxes.StatusAbbr := Abbr + '1'
  else if Taxes.FedMultipleJobs then
    Taxes.StatusAbbr := Abbr + '2';
end;
