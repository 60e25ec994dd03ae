// The plan library: the built-in library the build writes from its texts,
// read back through the resource reader and the manager; the writer and
// reader of every record kind; the plan map; damaged and missing files.

#include "foundation/types/MemIniFile.h"
#include "model/plans/library/BuiltInPlanLibrary.h"
#include "model/plans/library/PensionManager.h"
#include "model/plans/library/PensionStreamReader.h"
#include "model/plans/library/PlanRecordCipher.h"
#include "model/tax/tables/LibraryStream.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A library of three plans, a template, a map with a chain and the optional sections.
struct TSmallLibrary
{
    TPensionPlanAbstracts Plans;
    TDataTemplates Templates;
    TStateItems States;
    TPensionPlanGroups Groups;
    TPensionLibraryContent Content;

    TSmallLibrary()
    {
        for (int id : {7, 3, 12}) {
            TPensionPlanAbstract& p = Plans.Add(id, QStringLiteral("Plan %1").arg(id), id != 12, ppcUS, ppcState, 5,
                                                id == 3 ? pptDC : pptDB, 1, 0, 0, QStringLiteral("G"));
            p.Data = QStringLiteral("[Main]\r\nPlanType=%1\r\n[Text]\r\nLong=%2").arg(p.PlanType).arg(QString(37 * id, QLatin1Char('x')));
            p.UpdateDateTime = 45000 + id;
            p.OptionsPensionPlanId = id == 7 ? 3 : 0;
        }
        Templates.Add(46906, QStringLiteral("Analysis"), QStringLiteral("[Template]\r\nA=1\r\n[Template_Act_0]\r\nB=x+y"));
        auto s = std::make_unique<TStateItem>();
        s->StateId = 5;
        s->Name = QStringLiteral("Fifth");
        s->SubGroupCaption = QStringLiteral("Sub");
        States.Add(std::move(s));
        Groups.Add(gitGroup, 1, 5, 0, QStringLiteral("Teachers"), QStringLiteral("Plans"));
        for (int i = 0; i < Plans.Count(); ++i)
            Content.Plans.push_back(&Plans.Items(i));
        Content.Map = {{20, 7}, {21, 20}, {22, 99}};
        Content.DefaultPlans = {{5, 7}, {6, 0}};
        Content.Templates = &Templates;
        Content.States = &States;
        Content.Groups = &Groups;
    }
};

const QByteArray TestKey = QByteArrayLiteral("a key shorter than thirty-two");

} // namespace

TEST(PlanLibrary, BuiltInLibraryHoldsThePlansOtherPartsNameAndReadsBack)
{
    ASSERT_TRUE(TPensionResReader::HasResource());
    TPensionResReader reader;
    ASSERT_NO_THROW(reader.Validate());
    const std::vector<int>& ids = reader.Directory();
    for (int id : {156, 183, 212, 426, 439, 440, 441, 501, 620, 630, 631, 632, 633, 634})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    const auto fers = reader.ReadPension(440);
    ASSERT_TRUE(fers);
    EXPECT_EQ(reader.Encoding(), 1);
    EXPECT_EQ(fers->PlanType, pptDB);
    EXPECT_EQ(fers->Category, pccFederal);
    EXPECT_TRUE(fers->Data.contains(QStringLiteral("PlanDocument=5 U.S.C.")));
    ASSERT_EQ(reader.Templates().Count(), 1);
    EXPECT_EQ(reader.Templates().Items(0).ID(), 46906);
    EXPECT_EQ(reader.States().Count(), 2);
    EXPECT_EQ(reader.PensionGroups().Count(), 2);
    // Script files of the texts are carried form-encoded in the records.
    const auto cash = reader.ReadPension(620);
    EXPECT_TRUE(cash->Data.contains(QStringLiteral("TMSScript=")));
    EXPECT_FALSE(cash->Data.contains(QStringLiteral("TMSScriptFile")));
}

TEST(PlanLibrary, WriterAndReaderAgreeOnEveryRecordKindAndSection)
{
    TSmallLibrary lib;
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        TPensionBytesReader reader(WritePensionLibrary(lib.Content, kind, TestKey));
        reader.SetKey(TestKey);
        ASSERT_NO_THROW(reader.Validate());
        EXPECT_EQ(reader.Directory(), (std::vector<int>{3, 7, 12}));
        const auto p = reader.ReadPension(7);
        ASSERT_TRUE(p);
        EXPECT_EQ(reader.Encoding(), kind);
        EXPECT_EQ(p->PlanName, QStringLiteral("Plan 7"));
        EXPECT_EQ(p->Data, lib.Plans.ByID(7)->Data);
        EXPECT_EQ(p->OptionsPensionPlanId, 3);
        EXPECT_DOUBLE_EQ(p->UpdateDateTime, 45007);
        EXPECT_FALSE(reader.ReadPension(12)->Visible);
        ASSERT_EQ(reader.PlanMap().size(), 3u);
        EXPECT_EQ(reader.DefaultPlans()[0].PlanId, 7);
        EXPECT_EQ(reader.Templates().Items(0).Sections().Count(), 2);
        EXPECT_EQ(reader.States().Items(0).SubGroupCaption, QStringLiteral("Sub"));
        EXPECT_EQ(reader.PensionGroups().Items(0).Name, QStringLiteral("Teachers"));
        // The sequential reader finds the same records.
        EXPECT_EQ(reader.ReadPensions()->Count(), 3);
    }
}

TEST(PlanLibrary, EncipheredPayloadKeepsItsLengthAndNeedsItsKey)
{
    // Lengths off the block size exercise the short last block.
    for (int length : {1, 15, 16, 17, 40, 100}) {
        const QByteArray plain(length, 'q');
        const QByteArray sealed = EncryptRecordStream(plain, TestKey);
        EXPECT_EQ(sealed.size(), length);
        EXPECT_NE(sealed, plain);
        EXPECT_EQ(DecryptRecordStream(sealed, TestKey), plain);
    }
    EXPECT_EQ(PrepareRecordKey(TestKey).size(), 32);
    const QByteArray longKey(40, 'k');
    EXPECT_EQ(PrepareRecordKey(longKey), longKey.left(32));

    TSmallLibrary lib;
    const QByteArray bytes = WritePensionLibrary(lib.Content, 2, TestKey);
    TPensionBytesReader wrongKey(bytes);
    wrongKey.SetKey(QByteArrayLiteral("another key"));
    EXPECT_THROW(wrongKey.ReadPension(7), ELibraryFormatError);
    TPensionBytesReader noKey(bytes);
    EXPECT_THROW(noKey.ReadPension(7), ELibraryFormatError);
}

TEST(PlanLibrary, ReaderMapsOneStepAndManagerFollowsTheChain)
{
    TSmallLibrary lib;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PensionData.dat"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WritePensionLibrary(lib.Content, 1));
    f.close();

    TPensionFileReader reader(path);
    EXPECT_EQ(reader.ReadPension(20)->PlanID, 7); // one step
    EXPECT_FALSE(reader.ReadPension(21));         // 21 -> 20, absent, not followed further
    EXPECT_FALSE(reader.ReadPension(0));

    TPensionManager manager;
    manager.UseLibraryFile(path);
    EXPECT_EQ(manager.PlanMappingPlanId(21), 7);
    EXPECT_EQ(manager.PlanMappingPlanId(22), 99);
    EXPECT_EQ(manager.PlanMappingPlanId(3), 3);
    EXPECT_EQ(manager.PlanName(20), QStringLiteral("Plan 7"));
    EXPECT_EQ(manager.PlanType(12), pptNone); // invisible
    EXPECT_TRUE(manager.PlanIdExists(12, false));
    EXPECT_FALSE(manager.PlanIdExists(12, true));
    EXPECT_EQ(manager.PensionSource(), psFile);
}

TEST(PlanLibrary, PlanMapWithACycleIsAnErrorNotAHang)
{
    TSmallLibrary lib;
    lib.Content.Map = {{30, 31}, {31, 32}, {32, 30}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cycle.dat"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WritePensionLibrary(lib.Content, 1));
    f.close();
    TPensionManager manager;
    manager.UseLibraryFile(path);
    EXPECT_THROW(manager.PlanMappingPlanId(30), EPensionMapError);
    lib.Content.Map = {{40, 40}};
}

TEST(PlanLibrary, BadOrTruncatedFileGivesAClearError)
{
    TSmallLibrary lib;
    const QByteArray good = WritePensionLibrary(lib.Content, 1);
    QTemporaryDir dir;
    auto managerOver = [&dir](const QByteArray& aBytes) {
        const QString path = dir.filePath(QStringLiteral("lib.dat"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(aBytes);
        f.close();
        auto m = std::make_unique<TPensionManager>();
        m->UseLibraryFile(path);
        return m;
    };
    struct TCase
    {
        const char* Name;
        QByteArray Bytes;
    };
    QByteArray forgedCount = good;
    forgedCount[4] = '\xff';
    forgedCount[5] = '\xff';
    forgedCount[6] = '\xff';
    forgedCount[7] = '\x0f';
    QByteArray badZlib = good;
    badZlib[badZlib.size() / 2] = static_cast<char>(badZlib[badZlib.size() / 2] ^ 0x5a);
    const TCase cases[] = {
        {"empty file", QByteArray()},
        {"not a library", QByteArrayLiteral("PK\x03\x04 something else entirely")},
        {"truncated", good.left(good.size() - 30)},
        {"cut in the directory", good.left(20)},
        {"forged directory count", forgedCount},
        {"damaged payload", badZlib},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto m = managerOver(c.Bytes);
        try {
            m->Connect();
            ADD_FAILURE() << "no error";
        } catch (const EPensionSourceError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("lib.dat")) || e.Message().contains(QStringLiteral("plan library")))
                << e.Message().toStdString();
        }
    }
    // A file named by the user that does not exist is an error, not the built-in library.
    TPensionManager missing;
    missing.UseLibraryFile(dir.filePath(QStringLiteral("nowhere.dat")));
    EXPECT_THROW(missing.Connect(), EPensionSourceError);
}

TEST(PlanLibrary, PlanDataIsCompletedFromItsRecordAndExpandsTemplates)
{
    TPensionManager manager;
    TMemIniFile ini;
    manager.GetPlanData(156, false, ini);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("PlanType"), 0), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Options"), QStringLiteral("RedirectID"), -1), 0);
    for (const char* s : {"CustomPrompts5", "CustomPrompts5_CustomAssum_0", "CustomPrompts5_Act_0", "CustomPrompts5_Act_1"})
        EXPECT_TRUE(ini.SectionExists(QString::fromLatin1(s))) << s;
    EXPECT_EQ(ini.ReadString(QStringLiteral("CustomPrompts5_Act_1"), QStringLiteral("Name"), QString()),
              QStringLiteral("Service Retirement Benefit"));

    TMemIniFile dc;
    manager.GetPlanData(426, false, dc);
    EXPECT_FALSE(dc.ValueExists(QStringLiteral("Options"), QStringLiteral("RedirectID")));

    // The built-in map: 526 -> 501 -> 183; 501 itself is present.
    EXPECT_EQ(manager.PlanMappingPlanId(526), 183);
    EXPECT_EQ(manager.PlanName(526), manager.PlanName(501));
    EXPECT_NE(manager.PlanName(501), manager.PlanName(183));
}

TEST(PlanLibrary, ManagerListsFilterAndSortPlans)
{
    TPensionManager manager;
    TPensionPlanAbstracts plans;
    manager.GetPensionPlans(plans, {}, false, false, false, {100}, {632});
    QStringList names;
    for (int i = 0; i < plans.Count(); ++i)
        names << plans.Items(i).PlanName;
    EXPECT_EQ(plans.Count(), 4) << names.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                               [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));
    manager.OnUserPlanName = [](int aID) -> std::optional<QString> {
        if (aID == 632)
            return QStringLiteral("AAA Our 401(k)");
        return std::nullopt;
    };
    TPlanNameItems items;
    manager.GetPensionPlanNames(items, {}, false, true, {100}, {632});
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.front().PlanID, 632);
    EXPECT_GT(manager.LastUpdated(), 0);
    EXPECT_EQ(manager.PlanIdByName(QStringLiteral("CSRS Offset")), 441);
}
