/*
 * Hands out the DOS program that writes the dump, and reads the dump's bytes back as screen text
 * and an exit code. text() takes only the character byte of each two-byte cell, row by row, then
 * trims the blanks at the end of each line and the empty lines at the end of the screen.
 * exitCode() reads the byte that follows the 4000 screen bytes. lastLines() works on what text()
 * returns.
 */
#include "platform/ScreenDump.h"

#include <QStringList>

namespace ScreenDump {

QByteArray program()
{
    // The image's bytes stand as they are; sizeof gives their exact count, so zero bytes inside
    // the table or at its end are kept.
    static const unsigned char image[] = {0xb4, 0x4d, 0xcd, 0x21, 0xa3, 0x37, 0x01, 0xb4, 0x3c, 0x31, 0xc9,
                                          0xba, 0x39, 0x01, 0xcd, 0x21, 0x72, 0x20, 0x89, 0xc3, 0x1e, 0xb8,
                                          0x00, 0xb8, 0x8e, 0xd8, 0x31, 0xd2, 0xb9, 0xa0, 0x0f, 0xb4, 0x40,
                                          0xcd, 0x21, 0x1f, 0xba, 0x37, 0x01, 0xb9, 0x02, 0x00, 0xb4, 0x40,
                                          0xcd, 0x21, 0xb4, 0x3e, 0xcd, 0x21, 0xb8, 0x00, 0x4c, 0xcd, 0x21,
                                          0x00, 0x00, 0x59, 0x3a, 0x5c, 0x53, 0x43, 0x52, 0x45, 0x45, 0x4e,
                                          0x2e, 0x42, 0x49, 0x4e, 0x00};
    return QByteArray(reinterpret_cast<const char *>(image), sizeof image);
}

QString text(const QByteArray &dump)
{
    constexpr int Columns = 80, Rows = 25;
    static_assert(Columns * Rows * 2 == ScreenBytes);
    if (dump.size() < ScreenBytes)
        return {};
    QStringList lines;
    for (int row = 0; row < Rows; ++row) {
        QString line;
        for (int column = 0; column < Columns; ++column) {
            // Each cell is a character byte followed by a colour byte, so cell (row, column)
            // starts at (row*80+column)*2; row 1, column 3 is byte 166.
            const auto c = static_cast<unsigned char>(dump.at((row * Columns + column) * 2));
            // The game's messages are plain ASCII; the rest of the code page (frames, shading)
            // says nothing in words.
            line += c >= 0x20 && c < 0x7f ? QChar(c) : QChar(u' ');
        }
        while (line.endsWith(u' '))
            line.chop(1);
        lines << line;
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

std::optional<int> exitCode(const QByteArray &dump)
{
    // Two bytes past the screen are required, so a dump that ends right after the code byte reads
    // as having no exit code.
    if (dump.size() < ScreenBytes + 2)
        return std::nullopt;
    return static_cast<unsigned char>(dump.at(ScreenBytes));
}

QString lastLines(const QString &screen, int count)
{
    QStringList lines = screen.split(u'\n');
    // Empty lines are dropped before counting, so only lines with text count; "a\n\nb\nc" with
    // count 2 gives "b\nc".
    lines.removeAll(QString());
    return lines.mid(std::max<qsizetype>(0, lines.size() - count)).join(u'\n');
}

} // namespace ScreenDump
