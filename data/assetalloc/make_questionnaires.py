#!/usr/bin/env python3
"""Writes the sample questionnaires of the questionnaire database.

Sample data written by us: the questions are plain-language risk questions
of our own, the funds have generic names, the pictures are PNGs drawn here.
Each questionnaire is one INI text in the questionnaire file form; the index
AssetAllocation.txt names the releases and which questionnaire belongs where.
Run it from this folder after changing a questionnaire below.
"""
import urllib.parse

CRLF = "\r\n"


def enc(text):
    return urllib.parse.quote_plus(text, safe="")


def num(v):
    return repr(float(v)).rstrip("0").rstrip(".") if float(v) != int(v) else str(int(v))


def picture(path):
    with open(path, "rb") as f:
        return f.read().hex().upper()


class Ini:
    def __init__(self):
        self.sections = []

    def put(self, section, key, value):
        for name, keys in self.sections:
            if name == section:
                keys.append((key, value))
                return
        self.sections.append((section, [(key, value)]))

    def text(self):
        out = []
        for name, keys in self.sections:
            out.append("[%s]" % name)
            out.extend("%s=%s" % kv for kv in keys)
            out.append("")
        return CRLF.join(out)


STD_FUNDS = {
    "Money Market Fund": (2.0, 0.5), "Short-Term Bond Fund": (3.1, 2.2), "Core Bond Fund": (4.2, 4.5),
    "Large-Cap Stock Index Fund": (8.9, 15.2), "Mid-Cap Stock Fund": (9.4, 17.8), "Small-Cap Stock Fund": (10.1, 20.5),
    "International Stock Fund": (8.1, 17.1), "Real Estate Securities Fund": (7.6, 18.4),
}


def write(q):
    ini = Ini()
    m = "Main"
    ini.put(m, "ID", q["id"])
    ini.put(m, "Name", q["name"])
    ini.put(m, "Score1Prefix", q.get("p1", ""))
    ini.put(m, "Score2Prefix", q.get("p2", ""))
    families = q.get("families", False)
    ini.put(m, "PortfolioMethod", 1 if families else 0)
    ini.put(m, "StatsMethod", q.get("stats", 1))
    ini.put(m, "ScoringMethod", q.get("scoring", 0))
    ini.put(m, "HasQuestionnaire", 1)
    ini.put(m, "HeaderDisplayOption", q.get("header_option", 0))
    ini.put(m, "HeaderQsStartOnNextPage", q.get("qs_next_page", 0))
    p = "Portfolio"
    ini.put(p, "UseDescripAsPlanName", 0)
    ini.put(p, "UseCustomSortOrder", 0)
    ini.put(p, "ScoringMethod", q.get("scoring", 0))
    ini.put(p, "ModelType", 1 if families else 0)
    ini.put(p, "StatsMethod", q.get("stats", 1))
    ini.put(p, "ScoreModel", 1 if "grid" in q else 0)
    ini.put(p, "Count", len(q["portfolios"]))
    fund_id = [q["id"] * 1000]
    for i, pf in enumerate(q["portfolios"]):
        s = "PortfolioModel%d" % i
        ini.put(s, "Name", pf["name"])
        ini.put(s, "Description", pf.get("descrip", ""))
        ini.put(s, "ID", pf["id"])
        ini.put(s, "ScoringMethod", q.get("scoring", 0))
        ini.put(s, "PortfolioMethod", 1 if families else 0)
        lo1, hi1, lo2, hi2 = pf["range"]
        for key, v in (("Low1", lo1), ("High1", hi1), ("Low2", lo2), ("High2", hi2), ("Mean", pf["mean"]),
                       ("StdDev", pf["sd"]), ("ROR", pf["ror"])):
            ini.put(s, key, num(v))
        ini.put(s, "SortOrder", i + 1)
        ini.put(s, "Notes", enc(pf.get("notes", "")))

        def funds(section, items):
            ini.put(section + "_Fund", "Count", len(items))
            for j, (name, weight) in enumerate(items):
                fund_id[0] += 1
                f = "%s_Fund%d" % (section, j)
                mean, sd = STD_FUNDS[name]
                ini.put(f, "ID", fund_id[0])
                ini.put(f, "Name", name)
                ini.put(f, "Weight", num(weight))
                ini.put(f, "StdDev", num(sd))
                ini.put(f, "Mean", num(mean))
                ini.put(f, "Notes", "")
                ini.put(f, "SortOrder", j + 1)

        if families:
            ini.put(s + "_Family", "Count", len(pf["families"]))
            for j, fam in enumerate(pf["families"]):
                fs = "%s_Family%d" % (s, j)
                ini.put(fs, "ID", fam["id"])
                ini.put(fs, "Name", fam["name"])
                ini.put(fs, "StdDev", num(pf["sd"]))
                ini.put(fs, "Mean", num(pf["mean"]))
                ini.put(fs, "Order", j + 1)
                ini.put(fs, "Notes", enc(fam.get("notes", "")))
                ini.put(fs, "Default", 1 if fam.get("kind") == "default" else 0)
                ini.put(fs, "General", 1 if fam.get("kind") == "recommended" else 0)
                ini.put(fs, "SortOrder", j + 1)
                funds(fs, fam["funds"])
        else:
            funds(s, pf["funds"])
    grid = q.get("grid")
    ini.put(p, "PrimaryScores", enc(",".join(num(v) for v in grid["rows"]) if grid else ""))
    ini.put(p, "SecondaryScores", enc(",".join(num(v) for v, _ in grid["cols"]) if grid else ""))
    ini.put(p, "UseSecondScoreDescrip", 1 if grid else 0)
    if grid:
        for v, d in grid["cols"]:
            ini.put(p, "SecondDescript_" + num(v), enc(d))
        for v, cells in zip(grid["rows"], grid["table"]):
            ini.put(p, "PrimaryRecord" + num(v), enc(",".join(str(c) if c > 0 else "" for c in cells)))
    ini.put("Questions", "Count", len(q["questions"]))
    for i, qu in enumerate(q["questions"]):
        s = "Question%d" % i
        ini.put(s, "Text", enc(qu["text"]))
        ini.put(s, "Number", str(i + 1))
        ini.put(s, "ID", qu["id"])
        ini.put(s, "HasImage", 1 if "image" in qu else 0)
        if "image" in qu:
            ini.put(s, "PrintHeight", "1")
            ini.put(s, "ImageClass", "TPngImage")
            ini.put(s, "Image", picture(qu["image"]))
        ini.put(s, "MaxHeight", 90 if "image" in qu else 0)
        ini.put(s, "HeaderText", enc(qu.get("note", "")))
        ini.put(s, "Header", enc(qu.get("header", "")))
        ini.put(s, "SortOrder", i + 1)
        ini.put(s, "Count", len(qu["answers"]))
        for j, a in enumerate(qu["answers"]):
            aid, text, v1 = a[0], a[1], a[2]
            v2 = a[3] if len(a) > 3 else 0
            sa = "%s_%d" % (s, j)
            ini.put(sa, "ID", aid)
            ini.put(sa, "Text", enc(text))
            ini.put(sa, "Value1", num(v1))
            ini.put(sa, "Value2", num(v2))
            ini.put(sa, "SortOrder", j + 1)
    r = "ReportData"
    ini.put(r, "Header", enc(q.get("header", "")))
    ini.put(r, "BeforeFooter", enc(q.get("before", "")))
    ini.put(r, "AfterFooter", enc(q.get("after", "")))
    ini.put(r, "PortfolioHeader", enc(q.get("pheader", "")))
    ini.put(r, "PortfolioFooter", enc(q.get("pfooter", "")))
    if q.get("header_pic"):
        ini.put("ReportHeader", "ImageClass", "TPngImage")
        ini.put("ReportHeader", "Image", picture(q["header_pic"]))
    notes = q.get("footnotes", [])
    ini.put("Footers", "Count", len(notes))
    for i, (number, text) in enumerate(notes):
        ini.put("Footer%d" % i, "Number", enc(number))
        ini.put("Footer%d" % i, "Text", enc(text))
        ini.put("Footer%d" % i, "SortOrder", i + 1)
    ini.put(p, "HasRiskProfile", 1 if "profiles" in q else 0)
    if "profiles" in q:
        ini.put("RiskProfile", "YearsFromRetire", ", ".join(str(y) for y in q["years"]))
        ini.put("RiskProfile", "Count", len(q["profiles"]))
        for i, pr in enumerate(q["profiles"]):
            s = "RiskProfile%d" % i
            ini.put(s, "ID", pr["id"])
            ini.put(s, "Name", pr["name"])
            ini.put(s, "SortOrder", i + 1)
            ini.put(s, "Default", 1 if pr.get("default") else 0)
            for j, cell in enumerate(pr["cells"]):
                ini.put("RiskProfileGrid%d" % i, "Item%d" % j, str(cell))
    with open(q["file"], "w", newline="") as f:
        f.write(ini.text())


RTF_HEADER = (r"{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs22 {\b Before you answer}\par "
              r"There are no right or wrong answers. Choose the answer that fits you best today; your adviser "
              r"uses your answers to suggest a mix of investments that matches how you feel about risk and how "
              r"long your money will stay invested.\par}")
FOOTNOTES = [("1", "Model portfolios are examples only and are not a recommendation to buy or sell any fund."),
             ("2", "Past performance is not a guarantee of future results. Returns shown are long-term assumptions.")]
BEFORE = "The scores above place you in one of the model portfolios below."
AFTER = "Review your answers with your adviser at least once a year or when your situation changes."

STD_PORTFOLIOS = [
    {"id": 1, "name": "Conservative", "range": (0, 12, 0, 0), "mean": 4.1, "sd": 4.9, "ror": 4.5,
     "notes": "Mostly bonds and cash; smaller ups and downs.",
     "funds": [("Money Market Fund", 20), ("Short-Term Bond Fund", 30), ("Core Bond Fund", 35),
               ("Large-Cap Stock Index Fund", 15)]},
    {"id": 2, "name": "Moderate", "range": (12, 19, 0, 0), "mean": 6.0, "sd": 9.1, "ror": 6,
     "notes": "A balance of stocks and bonds.",
     "funds": [("Core Bond Fund", 40), ("Large-Cap Stock Index Fund", 35), ("International Stock Fund", 15),
               ("Short-Term Bond Fund", 10)]},
    {"id": 3, "name": "Growth", "range": (20, 25, 0, 0), "mean": 7.6, "sd": 13.0, "ror": 7,
     "notes": "Mostly stocks, some bonds.",
     "funds": [("Large-Cap Stock Index Fund", 40), ("Mid-Cap Stock Fund", 15), ("International Stock Fund", 20),
               ("Core Bond Fund", 25)]},
    {"id": 4, "name": "Aggressive Growth", "range": (26, 30, 0, 0), "mean": 8.8, "sd": 16.4, "ror": 8,
     "notes": "Nearly all stocks; the largest ups and downs.",
     "funds": [("Large-Cap Stock Index Fund", 40), ("Small-Cap Stock Fund", 20), ("International Stock Fund", 25),
               ("Mid-Cap Stock Fund", 15)]},
]

STD_QUESTIONS = [
    {"id": 11, "text": "When do you expect to start drawing on the money you are investing?",
     "header": "Your time horizon", "note": "Count from today to the first withdrawal you plan to make.",
     "answers": [(31, "Within 3 years", 1), (32, "In 3 to 5 years", 2), (33, "In 6 to 10 years", 4),
                 (34, "In more than 10 years", 5)]},
    {"id": 12, "text": "Once you start, over how many years do you expect to spend this money?",
     "answers": [(38, "All at once", 1), (39, "Over 2 to 5 years", 3), (40, "Over 6 to 10 years", 4),
                 (41, "Over more than 10 years", 5)]},
    {"id": 13, "text": "Which statement best describes your experience with investing?",
     "answers": [(42, "I have little or no experience", 1), (43, "I have owned bond funds or balanced funds", 2),
                 (44, "I have owned stock funds for several years", 4),
                 (45, "I have invested in individual stocks through several market cycles", 5)]},
    {"id": 14, "text": "Your investments lose 20% of their value in a few months. What would you most likely do?",
     "image": "question_ups_downs.png",
     "answers": [(46, "Sell everything", 0), (47, "Sell some", 2), (48, "Wait and do nothing", 4),
                 (49, "Buy more", 5)]},
    {"id": 15, "text": "Which matters most to you?",
     "answers": [(50, "Keeping what I have, even if it grows slowly", 1),
                 (51, "Steady growth with small ups and downs", 3),
                 (52, "The most growth, accepting large ups and downs", 5)]},
    {"id": 16, "text": "How stable is your income from work or pensions over the next five years?",
     "answers": [(53, "Very uncertain", 1), (54, "Somewhat stable", 3), (55, "Very stable", 5)]},
]


def simple(qid, name, file, qbase, abase, pbase):
    """A small one-score questionnaire for the compliance and release lists."""
    return {"id": qid, "name": name, "file": file, "footnotes": FOOTNOTES[:1],
            "portfolios": [{"id": pbase + 1, "name": "Income", "range": (0, 5, 0, 0), "mean": 4, "sd": 5, "ror": 4.5,
                            "funds": [("Core Bond Fund", 70), ("Large-Cap Stock Index Fund", 30)]},
                           {"id": pbase + 2, "name": "Growth", "range": (6, 10, 0, 0), "mean": 7, "sd": 13, "ror": 7,
                            "funds": [("Core Bond Fund", 30), ("Large-Cap Stock Index Fund", 70)]}],
            "questions": [{"id": qbase + 1, "text": "How would you describe your need for this money in the next year?",
                           "answers": [(abase + 1, "I will need most of it", 0), (abase + 2, "I may need some of it", 3),
                                       (abase + 3, "I will not need it", 5)]},
                          {"id": qbase + 2, "text": "How do you feel when your investments fall in value?",
                           "answers": [(abase + 4, "Very uneasy", 0), (abase + 5, "Somewhat uneasy", 3),
                                       (abase + 6, "Unconcerned", 5)]}]}


QUESTIONNAIRES = [
    {"id": 10, "name": "Investor Risk Profile", "file": "q10_investor_risk_profile.ini",
     "header": RTF_HEADER, "header_pic": "header_bars.png", "before": BEFORE, "after": AFTER,
     "pheader": "Recommended model portfolio", "pfooter": "Weights are rounded to whole percents.",
     "footnotes": FOOTNOTES, "portfolios": STD_PORTFOLIOS, "questions": STD_QUESTIONS},
    {"id": 11, "name": "Risk and Time Horizon", "file": "q11_risk_and_time_horizon.ini", "scoring": 1,
     "p1": "Risk", "p2": "Time", "footnotes": FOOTNOTES, "before": BEFORE,
     "portfolios": [
         {"id": 111, "name": "Short-Term Reserve", "range": (0, 6, 0, 4), "mean": 3, "sd": 2, "ror": 3.5,
          "funds": [("Money Market Fund", 40), ("Short-Term Bond Fund", 60)]},
         {"id": 112, "name": "Balanced", "range": (4, 10, 3, 10), "mean": 6, "sd": 9, "ror": 6,
          "funds": [("Core Bond Fund", 50), ("Large-Cap Stock Index Fund", 50)]},
         {"id": 113, "name": "Long-Term Growth", "range": (9, 15, 7, 10), "mean": 8, "sd": 15, "ror": 7.5,
          "funds": [("Large-Cap Stock Index Fund", 50), ("International Stock Fund", 30), ("Small-Cap Stock Fund", 20)]}],
     "questions": [
         {"id": 121, "text": "How would you feel if your account fell 10% in one year?",
          "answers": [(1201, "I would lose sleep", 0, 0), (1202, "I would be concerned but patient", 3, 0),
                      (1203, "I would see it as a chance to buy", 5, 0)]},
         {"id": 122, "text": "Which range of one-year results would you accept?",
          "answers": [(1204, "A loss of 2% to a gain of 6%", 1, 0), (1205, "A loss of 10% to a gain of 15%", 3, 0),
                      (1206, "A loss of 25% to a gain of 35%", 5, 0)]},
         {"id": 123, "text": "When will you need to withdraw from this account?",
          "answers": [(1207, "Within 2 years", 0, 1), (1208, "In 3 to 7 years", 0, 3), (1209, "In 8 years or more", 0, 5)]},
         {"id": 124, "text": "How long should the money last once withdrawals begin?",
          "answers": [(1210, "Less than 3 years", 0, 1), (1211, "3 to 10 years", 0, 3), (1212, "More than 10 years", 0, 5)]}]},
    {"id": 12, "name": "Risk Tolerance and Capacity", "file": "q12_tolerance_and_capacity.ini", "scoring": 2,
     "p1": "Tolerance", "p2": "Capacity", "footnotes": FOOTNOTES,
     "portfolios": [
         {"id": 121, "name": "Preservation", "range": (0, 4, 0, 4), "mean": 3, "sd": 3, "ror": 4,
          "funds": [("Short-Term Bond Fund", 50), ("Core Bond Fund", 50)]},
         {"id": 122, "name": "Balanced Growth", "range": (5, 7, 5, 7), "mean": 6, "sd": 10, "ror": 6,
          "funds": [("Core Bond Fund", 45), ("Large-Cap Stock Index Fund", 40), ("International Stock Fund", 15)]},
         {"id": 123, "name": "Equity Growth", "range": (8, 10, 8, 10), "mean": 8, "sd": 15, "ror": 7.5,
          "funds": [("Large-Cap Stock Index Fund", 50), ("Mid-Cap Stock Fund", 25), ("International Stock Fund", 25)]}],
     "questions": [
         {"id": 131, "text": "How comfortable are you with investments that rise and fall in value?",
          "answers": [(1301, "Not comfortable", 1, 0), (1302, "Somewhat comfortable", 3, 0),
                      (1303, "Very comfortable", 5, 0)]},
         {"id": 132, "text": "In a bad year for markets, what would you expect to do?",
          "answers": [(1304, "Move to safer investments", 1, 0), (1305, "Stay the course", 3, 0),
                      (1306, "Invest more", 5, 0)]},
         {"id": 133, "text": "How much of your savings does this account hold?",
          "answers": [(1307, "More than three quarters", 0, 1), (1308, "About half", 0, 3),
                      (1309, "Less than a quarter", 0, 5)]},
         {"id": 134, "text": "Do you have an emergency fund of three months of expenses?",
          "answers": [(1310, "No", 0, 1), (1311, "Partly", 0, 3), (1312, "Yes", 0, 5)]}]},
    {"id": 13, "name": "Allocation Grid", "file": "q13_allocation_grid.ini", "scoring": 1, "p1": "Risk",
     "p2": "Horizon", "footnotes": FOOTNOTES,
     "grid": {"rows": [10, 20, 30], "cols": [(3, "Short Horizon"), (6, "Medium Horizon"), (10, "Long Horizon")],
              "table": [[131, 131, 132], [131, 132, 133], [132, 133, 133]]},
     "portfolios": [
         {"id": 131, "name": "Capital Preservation", "range": (0, 0, 0, 0), "mean": 3, "sd": 3, "ror": 4,
          "funds": [("Money Market Fund", 30), ("Short-Term Bond Fund", 70)]},
         {"id": 132, "name": "Income and Growth", "range": (0, 0, 0, 0), "mean": 6, "sd": 9, "ror": 6,
          "funds": [("Core Bond Fund", 50), ("Large-Cap Stock Index Fund", 35), ("Real Estate Securities Fund", 15)]},
         {"id": 133, "name": "Capital Appreciation", "range": (0, 0, 0, 0), "mean": 8, "sd": 15, "ror": 8,
          "funds": [("Large-Cap Stock Index Fund", 45), ("Small-Cap Stock Fund", 25), ("International Stock Fund", 30)]}],
     "questions": [
         {"id": 141, "text": "How would you describe your investment goal?",
          "answers": [(1401, "Protect what I have", 2, 0), (1402, "Grow slowly and steadily", 6, 0),
                      (1403, "Grow as much as possible", 10, 0)]},
         {"id": 142, "text": "How would you react to a large drop in the value of your savings?",
          "answers": [(1404, "Sell to avoid further losses", 2, 0), (1405, "Hold and wait", 6, 0),
                      (1406, "Buy more while prices are low", 10, 0)]},
         {"id": 143, "text": "How many years until you expect to use this money?",
          "answers": [(1407, "Fewer than 3", 0, 1), (1408, "3 to 6", 0, 4), (1409, "More than 6", 0, 8)]}]},
    {"id": 14, "name": "Fund Family Selection", "file": "q14_fund_family_selection.ini", "families": True,
     "stats": 2, "footnotes": FOOTNOTES, "before": BEFORE,
     "portfolios": [
         {"id": 141, "name": "Steady Income", "range": (0, 8, 0, 0), "mean": 4, "sd": 5, "ror": 4.5,
          "families": [
              {"id": 1411, "name": "Index Fund Family", "kind": "recommended",
               "funds": [("Core Bond Fund", 60), ("Short-Term Bond Fund", 25), ("Large-Cap Stock Index Fund", 15)]},
              {"id": 1412, "name": "Actively Managed Family", "kind": "default",
               "funds": [("Core Bond Fund", 55), ("Money Market Fund", 20), ("Large-Cap Stock Index Fund", 25)]}]},
         {"id": 142, "name": "Balanced Mix", "range": (9, 15, 0, 0), "mean": 6, "sd": 10, "ror": 6.5,
          "families": [
              {"id": 1421, "name": "Index Fund Family",
               "funds": [("Core Bond Fund", 40), ("Large-Cap Stock Index Fund", 45), ("International Stock Fund", 15)]},
              {"id": 1422, "name": "Actively Managed Family",
               "funds": [("Core Bond Fund", 40), ("Mid-Cap Stock Fund", 30), ("International Stock Fund", 30)]}]}],
     "questions": [
         {"id": 151, "text": "What should this money mainly do for you?",
          "answers": [(1501, "Provide steady income", 2), (1502, "Provide some income and some growth", 5),
                      (1503, "Grow over the long run", 8)]},
         {"id": 152, "text": "How long can you leave this money invested?",
          "answers": [(1504, "Less than 5 years", 1), (1505, "5 to 10 years", 4), (1506, "More than 10 years", 7)]}]},
    {"id": 15, "name": "Retirement Horizon Profiles", "file": "q15_retirement_horizon_profiles.ini",
     "header": RTF_HEADER, "header_option": 1, "qs_next_page": 1, "footnotes": FOOTNOTES,
     "years": [0, 5, 10, 15],
     "portfolios": [
         {"id": 151, "name": "Retirement Income", "range": (0, 6, 0, 0), "mean": 4, "sd": 5, "ror": 4.5,
          "funds": [("Core Bond Fund", 60), ("Large-Cap Stock Index Fund", 40)]},
         {"id": 152, "name": "Retirement Balanced", "range": (7, 12, 0, 0), "mean": 6, "sd": 10, "ror": 6,
          "funds": [("Core Bond Fund", 45), ("Large-Cap Stock Index Fund", 55)]},
         {"id": 153, "name": "Retirement Growth", "range": (13, 20, 0, 0), "mean": 7.5, "sd": 14, "ror": 7,
          "funds": [("Core Bond Fund", 25), ("Large-Cap Stock Index Fund", 50), ("International Stock Fund", 25)]}],
     "profiles": [
         {"id": 1, "name": "Cautious", "cells": [151, 151, 152, 152]},
         {"id": 2, "name": "Middle of the Road", "default": True, "cells": [151, 152, 152, 153]},
         {"id": 3, "name": "Bold", "cells": [152, 153, 153, 153]}],
     "questions": [
         {"id": 161, "text": "How do you expect to feel about market swings once you retire?",
          "answers": [(1601, "They would worry me a great deal", 1), (1602, "I could live with them", 4),
                      (1603, "They would not bother me", 7)]},
         {"id": 162, "text": "How much of your retirement income will come from pensions and Social Security?",
          "answers": [(1604, "Less than a third", 1), (1605, "About half", 4), (1606, "Most of it", 7)]},
         {"id": 163, "text": "How important is leaving money to your heirs?",
          "answers": [(1607, "Not important", 1), (1608, "Somewhat important", 3), (1609, "Very important", 6)]}]},
    simple(27, "Compliance Review Questionnaire A", "q27_compliance_review_a.ini", 270, 2700, 270),
    simple(31, "Compliance Review Questionnaire B", "q31_compliance_review_b.ini", 310, 3100, 310),
    simple(40, "Quick Risk Check (other release)", "q40_quick_risk_check.ini", 400, 4000, 400),
    simple(41, "Hidden Draft Questionnaire", "q41_hidden_draft.ini", 410, 4100, 410),
]

INDEX = """# The questionnaire database: releases (ID | name | default questionnaire) and
# questionnaires (ID | visible T/F | releases ; separated | file). Sample data
# written by us (see make_questionnaires.py).
release | 1 | Tarrow | 10
release | 2 | Other | 40
"""

if __name__ == "__main__":
    releases = {27: "1", 31: "1", 40: "2", 41: "1"}
    lines = [INDEX]
    for q in QUESTIONNAIRES:
        write(q)
        visible = "F" if q["id"] == 41 else "T"
        lines.append("questionnaire | %d | %s | %s | %s\n" % (q["id"], visible, releases.get(q["id"], "1"), q["file"]))
    with open("AssetAllocation.txt", "w") as f:
        f.write("".join(lines))
