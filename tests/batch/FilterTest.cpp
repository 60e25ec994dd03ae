#include "batch/engine/ParticipantSelection.h"
#include "batch/filters/FilterConditions.h"
#include "batch/filters/FilterList.h"
#include "batch/filters/FilterXml.h"
#include "foundation/types/Clock.h"

#include <gtest/gtest.h>

using DateTime::EncodeDate;

namespace {

TClientPersonPay Candidate(const QString& aFirst, const QString& aLast, const QString& aState = QStringLiteral("AL"))
{
    TClientPersonPay p;
    p.Client.Firstname = aFirst;
    p.Client.Lastname = aLast;
    p.Client.State = aState;
    p.Person.PaycheckValue = Currency(2000);
    p.Person.PayPerYear = 26;
    p.Person.DOB = EncodeDate(1960, 3, 15);
    p.Paycheck.EmployerId = 12;
    return p;
}

// A leaf that counts its evaluations and answers a fixed result.
class TProbe : public TBaseFilter
{
public:
    explicit TProbe(bool aResult) : FResult(aResult) {}
    QString ClassName() const override { return QStringLiteral("TProbe"); }
    bool Result(const TClientPersonPay&) override { ++Calls; return FResult; }
    int Calls = 0;

private:
    bool FResult;
};

template <class T>
std::unique_ptr<T> Leaf(const QVariant& aValue, int aValueId = 0, bool aNegate = false)
{
    auto leaf = std::make_unique<T>();
    leaf->SetValue(aValue);
    leaf->SetValueId(aValueId);
    leaf->SetNegate(aNegate);
    return leaf;
}

} // namespace

TEST(FilterModel, EmptyGroupsAndNegation)
{
    const TClientPersonPay c = Candidate("A", "B");
    TFilterManager none;
    EXPECT_TRUE(none.Result(c));
    EXPECT_EQ(none.FilterText(), QStringLiteral("none"));
    struct Case { TFuncType Type; bool Negate; bool Expected; };
    for (const Case& k : {Case{ftAnd, false, true}, Case{ftOr, false, false}, Case{ftAnd, true, false}, Case{ftOr, true, true}}) {
        TFilterManager m;
        TAndOrFilter* g = m.CreateAndOrFilter(k.Type);
        g->SetNegate(k.Negate);
        m.RootFilter = g;
        EXPECT_EQ(m.Result(c), k.Expected) << k.Type << k.Negate;
    }
}

TEST(FilterModel, EvaluationStopsAtTheDecidingChild)
{
    const TClientPersonPay c = Candidate("A", "B");
    struct Case { TFuncType Type; bool First; bool Expected; int SecondCalls; };
    for (const Case& k : {Case{ftOr, true, true, 0}, Case{ftAnd, false, false, 0}, Case{ftAnd, true, false, 1}}) {
        TFilterManager m;
        TAndOrFilter* g = m.CreateAndOrFilter(k.Type);
        m.RootFilter = g;
        auto* second = new TProbe(false);
        m.AddFilter(std::make_unique<TProbe>(k.First), g);
        m.AddFilter(std::unique_ptr<TBaseFilter>(second), g);
        EXPECT_EQ(m.Result(c), k.Expected);
        EXPECT_EQ(second->Calls, k.SecondCalls);
    }
}

TEST(FilterModel, ALeafAddedToALeafRootMakesAnAndGroup)
{
    TFilterManager m;
    m.AddFilter(Leaf<TNameFilter>("Al"), nullptr);
    TBaseFilter* first = m.RootFilter;
    m.AddFilter(Leaf<TStateFilter>("Texas"), nullptr);
    auto* root = dynamic_cast<TAndOrFilter*>(m.RootFilter);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FuncType, ftAnd);
    ASSERT_EQ(root->Filters.size(), 2u);
    EXPECT_EQ(root->Filters[0], first);
    EXPECT_EQ(m.FilterText(), QStringLiteral("( Al and Texas )"));
    EXPECT_EQ(m.Count(), 3);
}

TEST(FilterModel, TextsOfGroups)
{
    struct Case { TFuncType Type; int Children; bool Negate; const char* Expected; };
    const Case cases[] = {{ftAnd, 1, false, "A"}, {ftAnd, 1, true, "not ( A )"}, {ftAnd, 2, false, "( A and B )"},
                          {ftOr, 3, false, "( A or B or C )"}, {ftAnd, 2, true, "( not ( A and B ) )"}};
    for (const Case& k : cases) {
        TFilterManager m;
        TAndOrFilter* g = m.CreateAndOrFilter(k.Type);
        g->SetNegate(k.Negate);
        m.RootFilter = g;
        for (int i = 0; i < k.Children; ++i)
            m.AddFilter(Leaf<TNameFilter>(QString(QChar('A' + i))), g);
        EXPECT_EQ(m.FilterText(), QString::fromUtf8(k.Expected));
    }
}

TEST(FilterModel, ValueIdsResolveUnlessSet)
{
    TFilterManager m;
    int asked = 0;
    m.OnGetValueId = [&asked](const QString& aName, QVariant& aValue) {
        ++asked;
        return aName == "Employer" && aValue.toString() == "Acme" ? 12 : 0;
    };
    m.AddFilter(Leaf<TEmployerFilter>("Acme"), nullptr);
    TBaseFilter* leaf = m.RootFilter;
    const TClientPersonPay c = Candidate("A", "B");
    EXPECT_TRUE(m.Result(c));
    EXPECT_TRUE(m.Result(c));
    EXPECT_EQ(asked, 2) << "asked on every evaluation";
    leaf->SetValueId(5);
    EXPECT_EQ(leaf->GetValueId(), 5);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(m.Result(c));
    leaf->SetValueId(0);
    EXPECT_EQ(leaf->GetValueId(), 12);
    leaf->SetValue("Nobody");
    EXPECT_FALSE(m.Result(c)) << "an unknown employer matches no paycheck";
}

TEST(FilterModel, EqualNeedsBothWays)
{
    TFilterManager a;
    TFilterManager b;
    TAndOrFilter* ga = a.CreateAndOrFilter(ftAnd);
    a.RootFilter = ga;
    a.AddFilter(Leaf<TNameFilter>("Al"), ga);
    TAndOrFilter* gb = b.CreateAndOrFilter(ftAnd);
    b.RootFilter = gb;
    b.AddFilter(Leaf<TNameFilter>("Al"), gb);
    b.AddFilter(Leaf<TStateFilter>("Texas"), gb);
    EXPECT_FALSE(a.Equal(b)) << "a subset is not equal";
    EXPECT_FALSE(b.Equal(a));
    a.AddFilter(Leaf<TStateFilter>("Texas"), ga);
    EXPECT_TRUE(a.Equal(b));
    TFilterManager e1, e2;
    EXPECT_TRUE(e1.Equal(e2));
    EXPECT_FALSE(e1.Equal(a));
}

TEST(FilterModel, CloneCopiesTheTreeWithoutTheCallback)
{
    TFilterManager m;
    m.OnGetValueId = [](const QString&, QVariant&) { return 1; };
    m.FilterType = ftSimple;
    m.AddFilter(Leaf<TIncomeFilter>(50000, 1), nullptr, ftOr);
    m.AddFilter(Leaf<TNameFilter>(QStringLiteral("Żaneta")), m.RootFilter, ftAnd);
    const auto copy = m.Clone();
    EXPECT_TRUE(copy->Equal(m));
    EXPECT_FALSE(copy->OnGetValueId);
    EXPECT_EQ(copy->FilterType, ftSimple);
    EXPECT_EQ(copy->FilterText(), m.FilterText());
    EXPECT_EQ(TFilterRegistry::Instance().Create(QStringLiteral("tnamefilter")), nullptr) << "names are case-sensitive";
}

TEST(FilterConditions, ComparisonLeaves)
{
    Clock::TFixedClock clock(EncodeDate(2025, 3, 15));
    TClientPersonPay c = Candidate("A", "B");
    c.Person.DCBalance = Currency(30000);
    c.Person.DCRothBalance = Currency(25000);
    TClientPersonPay noPeriods = c;
    noPeriods.Person.PayPerYear = 0;
    // Measured as the run calculates one without a date: born on the fallback
    // day, 1 January 1980, so 45 years, 2 months and 14 days old.
    TClientPersonPay noDate = c;
    noDate.Person.DOB = 0;
    struct Case { const char* Name; std::unique_ptr<TBaseFilter> Leaf; const TClientPersonPay* Who; bool Expected; };
    std::vector<Case> cases;
    cases.push_back({"income above 52000", Leaf<TIncomeFilter>(52000, 1), &c, false});
    cases.push_back({"income below 52000", Leaf<TIncomeFilter>(52000, 0), &c, false});
    cases.push_back({"income below 52000.01", Leaf<TIncomeFilter>("52000.01", 0), &c, true});
    cases.push_back({"no periods below 1", Leaf<TIncomeFilter>(1, 0), &noPeriods, true});
    cases.push_back({"exactly 65, above", Leaf<TAgeFilter>(65, 1), &c, false});
    cases.push_back({"exactly 65, below", Leaf<TAgeFilter>(65, 0), &c, false});
    cases.push_back({"negation is not applied", Leaf<TAgeFilter>(64, 1, true), &c, true});
    cases.push_back({"no date of birth, below 50", Leaf<TAgeFilter>(50, 0), &noDate, true});
    cases.push_back({"no date of birth, above 45", Leaf<TAgeFilter>(45, 1), &noDate, true});
    cases.push_back({"no date of birth, above 46", Leaf<TAgeFilter>(46, 1), &noDate, false});
    cases.push_back({"both balances above 50000", Leaf<TBalanceFilter>(50000, 1), &c, true});
    cases.push_back({"pre-tax above 50000", Leaf<TPreTaxBalanceFilter>(50000, 1), &c, false});
    cases.push_back({"Roth below 30000", Leaf<TRothBalanceFilter>(30000, 0), &c, true});
    cases.push_back({"no number rejects", Leaf<TIncomeFilter>("lots", 1), &c, false});
    for (Case& k : cases)
        EXPECT_EQ(k.Leaf->Result(*k.Who), k.Expected) << k.Name;
    EXPECT_EQ(Leaf<TIncomeFilter>(50000, 1)->FilterText(), QStringLiteral("Income > 50000"));
    EXPECT_EQ(Leaf<TAgeFilter>(40, 0)->FilterText(), QStringLiteral("Age < 40"));
    EXPECT_EQ(Leaf<TBalanceFilter>(1, 1)->FilterText(), QStringLiteral("PreTax+Roth Balance > 1"));
}

TEST(FilterConditions, IdentityLeaves)
{
    struct Case { const char* Name; std::unique_ptr<TBaseFilter> Leaf; TClientPersonPay Who; bool Expected; };
    std::vector<Case> cases;
    cases.push_back({"Alabama is AL", Leaf<TStateFilter>("Alabama"), Candidate("A", "B", "AL"), true});
    cases.push_back({"Alabama is not al", Leaf<TStateFilter>("Alabama"), Candidate("A", "B", "al"), false});
    cases.push_back({"no such state", Leaf<TStateFilter>("Atlantis"), Candidate("A", "B", "AL"), false});
    cases.push_back({"no such state, negated", Leaf<TStateFilter>("Atlantis", 0, true), Candidate("A", "B", "AL"), true});
    cases.push_back({"son in Jackson", Leaf<TNameFilter>("son"), Candidate("Ann", "Jackson"), true});
    cases.push_back({"son in a first name", Leaf<TNameFilter>("son"), Candidate("Jackson", "Li"), true});
    cases.push_back({"son not in SONIA", Leaf<TNameFilter>("son"), Candidate("SONIA", "Li"), false});
    cases.push_back({"empty name rejects", Leaf<TNameFilter>(""), Candidate("Ann", "Li"), false});
    cases.push_back({"employer 12", Leaf<TEmployerFilter>("Acme", 12), Candidate("A", "B"), true});
    cases.push_back({"employer 13", Leaf<TEmployerFilter>("Acme", 13), Candidate("A", "B"), false});
    for (Case& k : cases)
        EXPECT_EQ(k.Leaf->Result(k.Who), k.Expected) << k.Name;
    EXPECT_EQ(Leaf<TStateFilter>("Alabama", 0, true)->FilterText(), QStringLiteral("not Alabama"));
}

namespace {

void BuildSample(TFilterManager& m)
{
    m.FilterType = ftSimple;
    m.AddFilter(Leaf<TIncomeFilter>(50000, 1), nullptr);
    m.AddFilter(Leaf<TEmployerFilter>("Acme"), nullptr);
    m.AddFilter(Leaf<TStateFilter>("Texas", 0, true), m.RootFilter, ftOr);
}

} // namespace

TEST(FilterStorage, TextFormRoundTrip)
{
    TFilterList list;
    list.SetOnGetValueId([](const QString& aName, QVariant& aValue) { return aName == "Employer" && aValue == "Acme" ? 12 : 0; });
    BuildSample(list.AddFilter(QStringLiteral("Acme over 50k")));
    list.AddFilter(QStringLiteral("Everyone"));
    TFilterManager& leafOnly = list.AddFilter(QStringLiteral("Al"));
    leafOnly.AddFilter(Leaf<TNameFilter>("Al"), nullptr);
    for (int i = 0; i < 40; ++i)
        BuildSample(list.AddFilter(QStringLiteral("Long %1").arg(i)));

    const QString text = TFrameFilterHelper::SaveFiltersToString(list);
    EXPECT_FALSE(text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')));

    TFilterList back;
    back.SetOnGetValueId(list.OnGetValueId());
    QString error;
    ASSERT_TRUE(TFrameFilterHelper::LoadFiltersFromString(back, text, &error)) << error.toStdString();
    EXPECT_EQ(back.Names(), list.Names());
    const TClientPersonPay who = Candidate("Al", "Li", "AL");
    for (const QString& name : list.Names()) {
        EXPECT_EQ(back.FilterByName(name)->FilterText(), list.FilterByName(name)->FilterText()) << name.toStdString();
        EXPECT_EQ(back.FilterByName(name)->Result(who), list.FilterByName(name)->Result(who)) << name.toStdString();
        EXPECT_EQ(back.FilterByName(name)->FilterType, list.FilterByName(name)->FilterType);
    }
    EXPECT_EQ(back.FilterByName("Everyone")->RootFilter, nullptr);
    // A leaf root is one Filter element without a Filters child.
    TXmlElement holder;
    leafOnly.SaveToXml(holder);
    ASSERT_EQ(holder.Children.size(), 1u);
    EXPECT_EQ(holder.Children[0]->FirstChild(QStringLiteral("Filters")), nullptr);
}

TEST(FilterStorage, XmlReadingRules)
{
    const QByteArray xml = R"(<?xml version="1.0"?>
<root><NamedFilters>
  <NamedFilter Name="A"><Filter Class="TNameFilter" Negate="false" Value="x" ValueId="0"/></NamedFilter>
  <NamedFilter Name="B"><Filter Class="TAndOrFilter" FilterType="1" Negate="false" Value="" ValueId="0" Type="and">
    <Filters><Filter Class="TEmployerFilter" Negate="false" Value="Acme" ValueId="7"/></Filters></Filter></NamedFilter>
  <NamedFilter Name="A"><Filter Class="TStateFilter" Negate="yes" Value="Texas" ValueId="0"/></NamedFilter>
</NamedFilters></root>)";
    QString why;
    const auto root = FilterXml::Parse(xml, why);
    ASSERT_TRUE(root) << why.toStdString();
    TFilterList list;
    list.SetOnGetValueId([](const QString&, QVariant& aValue) { return aValue == "Acme" ? 12 : 0; });
    list.LoadFromXML(*root);
    EXPECT_EQ(list.Names(), (QStringList{"B", "A"})) << "a later item of a name replaces the earlier one, last";
    EXPECT_EQ(list.FilterByName("A")->FilterText(), QStringLiteral("Texas")) << "only \"true\" negates";
    auto* group = dynamic_cast<TAndOrFilter*>(list.FilterByName("B")->RootFilter);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->FuncType, ftAnd) << "And in any letter case";
    EXPECT_EQ(list.FilterByName("B")->FilterType, ftSimple);
    EXPECT_TRUE(list.FilterByName("B")->Result(Candidate("A", "B"))) << "the stored id 7 is resolved again by name";
}

TEST(FilterStorage, UnreadableTextsAreReportedAndChangeNothing)
{
    TFilterList list;
    list.AddFilter(QStringLiteral("Kept"));
    const QByteArray unknown = R"(<root><NamedFilters><NamedFilter Name="X"><Filter Class="TFooFilter"/></NamedFilter></NamedFilters></root>)";
    const QByteArray noDirection = R"(<root><NamedFilter Name="X"><Filter Class="TIncomeFilter" Value="5"/></NamedFilter></root>)";
    const QByteArray entity = R"(<!DOCTYPE r [<!ENTITY e SYSTEM "file:///etc/passwd">]><root>&e;</root>)";
    struct Case { const char* Name; QString Text; const char* Reason; };
    const Case cases[] = {
        {"not Base64", QStringLiteral("not base64 at all!"), "Base64"},
        {"not XML", QString::fromLatin1(QByteArray("<<<").toBase64()), "XML"},
        {"unknown class", QString::fromLatin1(unknown.toBase64()), "Unknown filter class TFooFilter"},
        {"no direction", QString::fromLatin1(noDirection.toBase64()), "ValueId"},
        {"external entity", QString::fromLatin1(entity.toBase64()), "document type"},
    };
    for (const Case& k : cases) {
        QString error;
        EXPECT_FALSE(TFrameFilterHelper::LoadFiltersFromString(list, k.Text, &error)) << k.Name;
        EXPECT_TRUE(error.contains(QString::fromUtf8(k.Reason))) << k.Name << ": " << error.toStdString();
        EXPECT_EQ(list.Names(), QStringList{"Kept"}) << k.Name;
    }
    EXPECT_TRUE(TFrameFilterHelper::LoadFiltersFromString(list, QString()));
    EXPECT_EQ(list.Count(), 0);
}

TEST(FilterStorage, FortyThousandFiltersLoadWithALaterNameReplacingAnEarlier)
{
    TFilterList list;
    for (int i = 0; i < 40000; ++i)
        list.AddFilter(QStringLiteral("Filter %1").arg(i)).AddFilter(Leaf<TNameFilter>(QStringLiteral("Name %1").arg(i)), nullptr);
    QString text = TFrameFilterHelper::SaveFiltersToString(list);
    // A second "Filter 7" at the end: it replaces the first, in the last place.
    TXmlElement root;
    root.Name = QStringLiteral("root");
    list.SaveToXML(root);
    TXmlElement& again = root.Children.front()->AddChild(QStringLiteral("NamedFilter"));
    again.SetAttr(QStringLiteral("Name"), QStringLiteral("Filter 7"));
    TFilterManager replacement;
    replacement.AddFilter(Leaf<TStateFilter>(QStringLiteral("Texas")), nullptr);
    replacement.SaveToXml(again);
    text = QString::fromLatin1(FilterXml::Write(root).toBase64());

    TFilterList back;
    QString error;
    ASSERT_TRUE(TFrameFilterHelper::LoadFiltersFromString(back, text, &error)) << error.toStdString();
    ASSERT_EQ(back.Count(), 40000);
    EXPECT_EQ(back.Item(0).Name, "Filter 0");
    EXPECT_EQ(back.Item(7).Name, "Filter 8");
    EXPECT_EQ(back.Item(39999).Name, "Filter 7");
    EXPECT_EQ(back.FilterByName("Filter 7")->FilterText(), "Texas");
    EXPECT_EQ(back.FilterByName("Filter 39999")->FilterText(), list.FilterByName("Filter 39999")->FilterText());
}
