#pragma once

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QVariant;

// The kinds a script value can hold. Dates are kept apart from doubles so a
// member that returns a date gives the script a date, not a plain number.
enum class TScriptKind : uint8_t {
    Unassigned, Null, Integer, Double, Currency, Date, String, Boolean, Object, Array
};

class TScriptValue;

// A run held more memory than its scripter allows. The run ends; no try block
// of the script catches it.
ZARQ_DECLARE_EXCEPTION(EScriptMemoryLimit, Exception)

namespace ScriptValues {

// The heap a scripter's values hold: texts and array storage the engine made
// are charged when made and refunded when their last value goes. Values shared
// with the host are not charged until the script makes its own copy. Big
// allocations also cost steps of the run's budget (one per KB), so the time a
// single statement can spend copying is bounded too.
class TMemoryMeter
{
public:
    int64_t Limit = 0;          // bytes; 0 for no limit
    int64_t Held = 0;
    int64_t* Steps = nullptr;   // the run's remaining steps

    // Raises EScriptMemoryLimit, charging nothing, when aBytes would pass the limit.
    void Charge(int64_t aBytes);
    void Refund(int64_t aBytes) { Held = aBytes < Held ? Held - aBytes : 0; }
};

// The meter of the scripter running on this thread; null outside runs.
extern thread_local constinit TMemoryMeter* CurrentMeter;

inline int64_t StringBytes(const QString& aText) { return static_cast<int64_t>(aText.capacity()) * 2 + 32; }

} // namespace ScriptValues

// Storage of an array value. Dynamic arrays are shared by reference as in
// Pascal; static arrays are copied on assignment.
struct TScriptArray
{
    TScriptArray();
    // A copy owns new storage, charged once it becomes a value.
    TScriptArray(const TScriptArray& aOther);
    TScriptArray& operator=(const TScriptArray& aOther);
    ~TScriptArray();

    std::vector<TScriptValue> Items;
    int64_t Low = 0;
    bool IsStatic = false;
    int64_t Charged = 0;        // bytes of Items' storage on the meter

    // Brings the meter up to date after Items grew or shrank; may raise EScriptMemoryLimit.
    void Account();
};

// A small tagged value. Scalars live in the union; strings and arrays in their
// own members so copies of numbers never touch the heap.
class TScriptValue
{
public:
    TScriptValue() { FI = 0; }
    TScriptValue(int aValue) : FKind(TScriptKind::Integer) { FI = aValue; }
    TScriptValue(int64_t aValue) : FKind(TScriptKind::Integer) { FI = aValue; }
    TScriptValue(long long aValue) : FKind(TScriptKind::Integer) { FI = static_cast<int64_t>(aValue); }
    TScriptValue(double aValue) : FKind(TScriptKind::Double) { FD = aValue; }
    TScriptValue(bool aValue) : FKind(TScriptKind::Boolean) { FI = 0; FB = aValue; }
    TScriptValue(Currency aValue) : FKind(TScriptKind::Currency) { FI = aValue.Raw(); }
    // A copy of a text shares its storage: nothing new to charge. Texts the
    // engine builds are moved in, and charged when the value is their only owner.
    TScriptValue(const QString& aValue) : FKind(TScriptKind::String) { new (&FS) QString(aValue); }
    TScriptValue(QString&& aValue) : FKind(TScriptKind::String)
    {
        ChargeNew(aValue);
        new (&FS) QString(std::move(aValue));
    }
    TScriptValue(const char* aValue) : TScriptValue(QString::fromUtf8(aValue)) {}

    TScriptValue(const TScriptValue& o) : FKind(o.FKind)
    {
        if (o.HasHeap()) CopyHeap(o);
        else FI = o.FI;
    }
    TScriptValue(TScriptValue&& o) noexcept : FKind(o.FKind)
    {
        if (o.HasHeap()) MoveHeap(std::move(o));
        else FI = o.FI;
    }
    TScriptValue& operator=(const TScriptValue& o)
    {
        if (this == &o) return *this;
        if (!HasHeap() && !o.HasHeap()) {
            FKind = o.FKind;
            FI = o.FI;
            return *this;
        }
        if (HasHeap()) DropHeap();
        FKind = o.FKind;
        if (o.HasHeap()) CopyHeap(o);
        else FI = o.FI;
        return *this;
    }
    TScriptValue& operator=(TScriptValue&& o) noexcept
    {
        if (this == &o) return *this;
        if (HasHeap()) DropHeap();
        FKind = o.FKind;
        if (o.HasHeap()) MoveHeap(std::move(o));
        else FI = o.FI;
        return *this;
    }
    ~TScriptValue()
    {
        if (HasHeap()) DropHeap();
    }

    static TScriptValue Null() { TScriptValue v; v.FKind = TScriptKind::Null; return v; }
    static TScriptValue Date(TDateTime aValue) { TScriptValue v; v.FKind = TScriptKind::Date; v.FD = aValue; return v; }
    // Handle 0 is the null reference (nil).
    static TScriptValue Object(int64_t aHandle) { TScriptValue v; v.FKind = TScriptKind::Object; v.FI = aHandle; return v; }
    static TScriptValue Array(std::shared_ptr<TScriptArray> aArray);
    static TScriptValue FromVariant(const QVariant& aValue);

    TScriptKind Kind() const { return FKind; }
    bool IsUnassigned() const { return FKind == TScriptKind::Unassigned; }
    bool IsNull() const { return FKind == TScriptKind::Null; }
    bool IsEmpty() const { return FKind == TScriptKind::Unassigned || FKind == TScriptKind::Null; }
    bool IsInteger() const { return FKind == TScriptKind::Integer; }
    bool IsString() const { return FKind == TScriptKind::String; }
    bool IsObject() const { return FKind == TScriptKind::Object; }
    bool IsArray() const { return FKind == TScriptKind::Array; }
    bool IsNumeric() const;

    // Raw access; valid only for the matching kind.
    int64_t RawInt() const { return FI; }
    double RawDouble() const { return FD; }
    bool RawBool() const { return FB; }
    const QString& RawString() const { return FS; }
    QString& RawString() { return FS; }
    const std::shared_ptr<TScriptArray>& RawArray() const { return FA; }
    int64_t Handle() const { return FKind == TScriptKind::Object ? FI : 0; }

    // The standard conversions. ToInteger rounds fractions half to even and
    // reads strings as numbers; the others follow the same rules. A value that
    // cannot be converted raises EConvertError.
    int64_t ToInteger() const;
    double ToDouble() const;
    Currency ToCurrency() const;
    TDateTime ToDate() const;
    bool ToBool() const;
    QString ToString() const;
    QVariant ToVariant() const;

    // Type name for messages ("Integer", "String", ...).
    QString KindName() const;

    // Charges a text that became a value's own after the engine changed it in place.
    static void ChargeNew(const QString& aText)
    {
        if (ScriptValues::CurrentMeter && aText.capacity() > 0 && aText.isDetached())
            ScriptValues::CurrentMeter->Charge(ScriptValues::StringBytes(aText));
    }

private:
    bool HasHeap() const { return FKind == TScriptKind::String || FKind == TScriptKind::Array; }
    void CopyHeap(const TScriptValue& o)
    {
        if (o.FKind == TScriptKind::String) new (&FS) QString(o.FS);
        else new (&FA) std::shared_ptr<TScriptArray>(o.FA);
    }
    void MoveHeap(TScriptValue&& o)
    {
        if (o.FKind == TScriptKind::String) new (&FS) QString(std::move(o.FS));
        else new (&FA) std::shared_ptr<TScriptArray>(std::move(o.FA));
    }
    void DropHeap()
    {
        if (FKind == TScriptKind::String) {
            if (ScriptValues::CurrentMeter && FS.capacity() > 0 && FS.isDetached())
                ScriptValues::CurrentMeter->Refund(ScriptValues::StringBytes(FS));
            FS.~QString();
        } else {
            FA.~shared_ptr();
        }
        FKind = TScriptKind::Unassigned;
        FI = 0;
    }

    TScriptKind FKind = TScriptKind::Unassigned;
    // The moved-from side of a move keeps its kind and a valid (empty) string or array.
    union {
        int64_t FI;
        double FD;
        bool FB;
        QString FS;
        std::shared_ptr<TScriptArray> FA;
    };
};

namespace ScriptValues {

// Scripts cannot build texts or arrays beyond these sizes, nor arrays nested deeper.
inline constexpr qint64 MaxStringLength = 64 * 1024 * 1024;
inline constexpr qint64 MaxArrayLength = 10'000'000;
inline constexpr int MaxArrayNesting = 32;

// Raises ERangeError for a text longer than MaxStringLength.
void CheckStringLength(qint64 aLength);

enum class TBinaryOp : uint8_t {
    Add, Sub, Mul, Divide, IntDiv, Mod, Shl, Shr, And, Or, Xor,
    Eq, Ne, Lt, Le, Gt, Ge
};

// Pascal operator semantics on values. Integers stay 64-bit; "/" always gives a
// double; money keeps its fixed point with integers and other money; a date
// plus or minus a number stays a date. Raises EZeroDivide and EConvertError.
TScriptValue Binary(TBinaryOp aOp, const TScriptValue& a, const TScriptValue& b);
TScriptValue Negate(const TScriptValue& a);
TScriptValue Not(const TScriptValue& a);
// -1, 0 or 1; strings compare by code unit, case-sensitive.
int Compare(const TScriptValue& a, const TScriptValue& b);
bool Equal(const TScriptValue& a, const TScriptValue& b);

// Halves to even, as the integer conversion and Round do.
int64_t RoundHalfEven(double aValue);
// Text of a double with 15 significant digits, scientific form only where the
// general format needs it ("0.1", "1E20", "1.5E-5").
QString FloatToStr(double aValue);
// Reads an invariant number ("12", "-1.5", "1e3", "$FF"); false on bad text.
bool TryStrToFloat(const QString& aText, double& aOut);
bool TryStrToInt(const QString& aText, int64_t& aOut);
// Whether a number is a date the date routines can take (years 1 to 9999);
// CheckDate raises EConvertError for one that is not.
bool IsValidDate(double aValue);
double CheckDate(double aValue);
// Date and time texts (M/d/yyyy and h:nn:ss AM/PM); EConvertError outside the date range.
QString DateToStr(TDateTime aValue);
QString TimeToStr(TDateTime aValue);
QString DateTimeToStr(TDateTime aValue);

} // namespace ScriptValues
