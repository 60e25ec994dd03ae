// The string lists, integer lists and memory streams every scripter knows:
// what a script does with them, the index and position checks, and model
// objects of these types reaching a script through the same classes.

#include "foundation/routines/GeneralLists.h"
#include "platform/script/ScriptBinder.h"
#include "platform/script/ScriptStandardLists.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct TListCase
{
    const char* Name;
    const char* Body;   // the body of "function Main: Variant"
    const char* Expected;
};

class ScriptStandardLists : public ::testing::TestWithParam<TListCase>
{
};

QString MainOf(const char* aBody)
{
    return QStringLiteral("function Main: Variant;\nvar L: TStringList; I: TIntegerList; S: TStream;\nbegin\n") +
           QString::fromLatin1(aBody) + QStringLiteral("\nend;");
}

} // namespace

TEST_P(ScriptStandardLists, ScriptsBuildAndReadThem)
{
    TScripter s;
    s.SetSourceCode(MainOf(GetParam().Body));
    EXPECT_EQ(s.ExecuteSubroutine(QStringLiteral("Main")).ToString(), QString::fromLatin1(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptStandardLists,
    ::testing::Values(
        TListCase{"StringListAddReturnsIndexAndDefaultPropertyReads",
                  "L := TStringList.Create; L.Add('a'); Result := IntToStr(L.Add('b')) + L[1] + L.Strings[0]; L.Free;", "1ba"},
        TListCase{"StringListDeleteAndIndexOf",
                  "L := TStringList.Create; L.Add('x'); L.Add('y'); L.Add('z'); L.Delete(0); Result := IntToStr(L.IndexOf('z')) + IntToStr(L.IndexOf('x')) + IntToStr(L.Count);",
                  "1-12"},
        TListCase{"StringListTextSplitsAndJoinsLines",
                  "L := TStringList.Create; L.Text := 'one' + #13#10 + 'two' + #13#10; L[0] := 'ONE'; Result := IntToStr(L.Count) + L.Text;",
                  "2ONE\r\ntwo\r\n"},
        TListCase{"IntegerListKeepsOneOfEachValue",
                  "I := TIntegerList.Create; I.Add(5); I.Add(3); Result := IntToStr(I.Add(5)) + ',' + IntToStr(I.Count) + ',' + IntToStr(I[1]) + ',' + I.CommaText;",
                  "0,2,3,5, 3"},
        TListCase{"IntegerListItemsAreWritable",
                  "I := TIntegerList.Create; I.CommaText := '4,x,9'; I[0] := 7; I.Delete(1); Result := I.CommaText + ';' + IntToStr(I.IndexOf(9));",
                  "7;-1"},
        TListCase{"StringStreamHoldsItsTextFromPositionZero",
                  "S := TStringStream.Create('plan'); Result := S.DataString + IntToStr(S.Size) + IntToStr(S.Position);", "plan40"},
        TListCase{"MemoryStreamTakesTextAndClears",
                  "S := TMemoryStream.Create; S.DataString := 'abc'; S.Position := 1; Result := IntToStr(S.Position) + S.DataString; S.Clear; Result := Result + IntToStr(S.Size);",
                  "1abc0"}),
    [](const ::testing::TestParamInfo<TListCase>& i) { return std::string(i.param.Name); });

TEST(ScriptStandardListErrors, IndexesAndPositionsOutsideTheContentStopTheScript)
{
    const char* bodies[] = {
        "L := TStringList.Create; L.Add('a'); Result := L[1];",
        "L := TStringList.Create; L.Delete(0);",
        "L := TStringList.Create; L[-1] := 'x';",
        "I := TIntegerList.Create; Result := I[0];",
        "I := TIntegerList.Create; I.Add(1); I.Delete(1);",
        "S := TStringStream.Create('ab'); S.Position := 3;",
        "S := TMemoryStream.Create; S.Position := -1;",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        TScripter s;
        s.SetSourceCode(MainOf(body));
        EXPECT_THROW(s.ExecuteSubroutine(QStringLiteral("Main")), EScriptError);
    }
}

namespace {

// A model object that hands out its own lists and takes a stream.
struct TListHolder
{
    QStringList Notes{QStringLiteral("first")};
    TIntegerList Skips;
    QByteArray Saved;
    QStringList* NotesRef() { return &Notes; }
    TIntegerList* SkipsRef() { return &Skips; }
    void Save(TScriptMemoryStream* aStream) { aStream->Data = "k=v"; }
    void Load(TScriptMemoryStream* aStream) { Saved = aStream->Data; }
};

} // namespace

TEST(ScriptStandardListModel, ModelListsAndStreamsCrossAsTheStandardClasses)
{
    TScripter s;
    TScriptBinder<TListHolder>(s, QStringLiteral("THolder"))
        .Prop(QStringLiteral("Notes"), &TListHolder::NotesRef)
        .Prop(QStringLiteral("Skips"), &TListHolder::SkipsRef)
        .Method(QStringLiteral("Save"), &TListHolder::Save, QStringLiteral("aStream: TStream"))
        .Method(QStringLiteral("Load"), &TListHolder::Load, QStringLiteral("aStream: TStream"));
    TListHolder holder;
    s.AddObject(QStringLiteral("H"), &holder, s.FindClass(QStringLiteral("THolder")));
    s.SetSourceCode(QStringLiteral(R"(
function Main: Variant;
var M: TMemoryStream;
begin
  H.Notes.Add('second');
  H.Skips.Add(12);
  M := TMemoryStream.Create;
  H.Save(M);
  Result := M.DataString + ',' + IntToStr(H.Notes.Count) + ',' + H.Notes[0];
  M.DataString := 'loaded';
  H.Load(M);
  M.Free;
end;)"));
    EXPECT_EQ(s.ExecuteSubroutine(QStringLiteral("Main")).ToString(), QStringLiteral("k=v,2,first"));
    EXPECT_EQ(holder.Notes, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    ASSERT_EQ(holder.Skips.Count(), 1);
    EXPECT_EQ(holder.Skips[0], 12);
    EXPECT_EQ(holder.Saved, QByteArray("loaded"));
    // A model list is the model's: a script may not free it.
    s.SetSourceCode(QStringLiteral("begin H.Notes.Free; end."));
    EXPECT_THROW(s.Execute(), EScriptError);
    EXPECT_EQ(holder.Notes.size(), 2);
}
