#pragma once

#include <QString>
#include <exception>

// Base of every exception the program raises; carries a user-readable message.
class Exception : public std::exception
{
public:
    explicit Exception(QString aMessage) : FMessage(std::move(aMessage)), FUtf8(FMessage.toUtf8()) {}
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// The message of any exception: ours as raised, others from what().
QString ExceptionMessage(const std::exception& aError);
// The readable class name of an exception, for error texts and traces.
QString ExceptionClassName(const std::exception& aError);

#define ZARQ_DECLARE_EXCEPTION(Name, Base)                       \
    class Name : public Base                                     \
    {                                                            \
    public:                                                      \
        explicit Name(QString aMessage) : Base(std::move(aMessage)) {} \
    };

ZARQ_DECLARE_EXCEPTION(EConvertError, Exception)
ZARQ_DECLARE_EXCEPTION(EMathError, Exception)
ZARQ_DECLARE_EXCEPTION(EZeroDivide, EMathError)
ZARQ_DECLARE_EXCEPTION(EOverflow, EMathError)
ZARQ_DECLARE_EXCEPTION(EInvalidOp, EMathError)
ZARQ_DECLARE_EXCEPTION(ERangeError, Exception)
ZARQ_DECLARE_EXCEPTION(EArgumentError, Exception)
ZARQ_DECLARE_EXCEPTION(EFileError, Exception)
