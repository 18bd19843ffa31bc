#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace VelmoraCommand {
// Longer quoted strings are cut: the model keeps thousands of texts from the
// feed, and a hostile feed must not fill memory with 64 KiB names.
constexpr qsizetype MaxStringLength = 1024;
} // namespace VelmoraCommand

// One field of a feed line: a quoted string or an integer. The command
// handlers read the fields directly.
class TRVelmoraCommandParameter
{
public:
    bool IsInteger = false;
    std::int32_t IntValue = 0;
    QString StrValue;

    void SetIsInteger(bool Value) { IsInteger = Value; }
    void SetIntValue(std::int32_t Value) { IntValue = Value; }
    void SetStrValue(QString Value) { StrValue = std::move(Value); }
};

// One feed line turned into a command: the record key gives the kind (1..10),
// the text behind it the parameters. A line that fails validation gives kind 0
// with no parameters; nothing is raised.
class TRVelmoraCommand
{
public:
    // Line is one complete line, CR LF included.
    explicit TRVelmoraCommand(QStringView Line);
    // Decodes the raw line bytes (UTF-8 when valid, else Windows-1252) first.
    static TRVelmoraCommand FromLine(QByteArrayView Line);

    std::uint8_t GetCommandType() const { return CommandType; }
    int ParameterCount() const { return static_cast<int>(Parameters.size()); }
    // nullptr when Index is outside 0 .. ParameterCount() - 1.
    const TRVelmoraCommandParameter* GetParameter(int Index) const;

    // Replaces the parameters with the fields of Text, the part of the line
    // behind the record key's comma.
    void ParseParameters(QStringView Text);

private:
    std::vector<TRVelmoraCommandParameter> Parameters;
    std::uint8_t CommandType = 0;
};
