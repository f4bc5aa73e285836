#pragma once
#include <QString>

#include <string>
#include <string_view>

// The launcher's files and the game keep names and titles as Latin-1 bytes: the
// window shows them, and hands back what the player chose, byte for byte.
namespace latin1 {

inline QString Text(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string Bytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

}  // namespace latin1
