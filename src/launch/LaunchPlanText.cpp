/*
 * Turns a runner description into one sh line and a report a player can read. In DOSBox mode,
 * shellCommand first makes a temporary directory kept in $d. It then writes the settings file and
 * each run file there with printf and links the game directory when asked. Both modes then change
 * into the working directory and start the executable, with every part quoted through shellQuote.
 * compose puts that command beside the DOS command line, the game's reading of the switches, any
 * batch files and the files written, or returns only the refusal when there is one.
 */
#include "launch/LaunchPlanText.h"

#include <QFileInfo>

namespace LaunchPlanText {

QString shellQuote(const QString &argument)
{
    QString quoted = argument;
    // Inside single quotes only the quote itself is special, so each one closes the quoting, adds
    // an escaped quote and reopens it: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

namespace {

// The run directory is "$d" in the command: every other part of the argument stays quoted.
QString quoteWithRunDir(const QString &argument)
{
    // An argument that starts with the run directory splits into an empty part and the rest. The
    // empty part gets no quotes, so the run directory plus "/A.CFG" becomes "$d"'/A.CFG'.
    const QStringList parts = argument.split(GameRunner::runDirectory());
    QStringList quoted;
    for (const QString &part : parts)
        quoted << (part.isEmpty() ? QString() : shellQuote(part));
    return quoted.join(QStringLiteral("\"$d\""));
}

// printf's format for these bytes, on one line: text stays readable, any other byte is an octal
// escape.
QString printfFormat(const QByteArray &bytes)
{
    QString format;
    for (const char c : bytes) {
        // The cast keeps bytes from 0x80 up positive, so 0xE9 is written as the octal escape \351.
        const auto byte = static_cast<unsigned char>(c);
        // Backslash and percent are printf's own signs and are doubled. A newline becomes \n so
        // that the format stays on one line.
        if (c == '\\')
            format += QStringLiteral("\\\\");
        else if (c == '%')
            format += QStringLiteral("%%");
        else if (c == '\n')
            format += QStringLiteral("\\n");
        else if (byte >= 0x20 && byte < 0x7f)
            format += QLatin1Char(c);
        else
            format += QStringLiteral("\\%1").arg(byte, 3, 8, QLatin1Char('0'));
    }
    return shellQuote(format);
}

} // namespace

QString shellCommand(const GameRunner::Description &d)
{
    QStringList steps;
    if (d.inDosBox) {
        // mktemp -d prints the new directory's path, and every later step refers to that path only
        // as $d.
        steps << QStringLiteral("d=$(mktemp -d)");
        steps << QStringLiteral("printf %1 > %2").arg(printfFormat(d.configuration), quoteWithRunDir(d.confPath));
        for (const GameRunner::Request::RunFile &file : d.runFiles)
            steps << QStringLiteral("printf %1 > %2")
                         .arg(printfFormat(file.bytes),
                              quoteWithRunDir(GameRunner::runDirectory() + QLatin1Char('/') + file.name));
        if (!d.linkPath.isEmpty())
            steps << QStringLiteral("ln -s %1 %2").arg(shellQuote(d.linkTarget), quoteWithRunDir(d.linkPath));
    }
    steps << QStringLiteral("cd ") + shellQuote(d.workingDirectory);
    QStringList command{shellQuote(d.executable)};
    // Each argument goes through quoteWithRunDir, so any argument that names the run directory
    // points at $d in the pasted command.
    for (const QString &argument : d.arguments)
        command << quoteWithRunDir(argument);
    steps << command.join(QLatin1Char(' '));
    // With &&, a failed step such as mktemp or cd stops every step after it.
    return steps.join(QStringLiteral(" && "));
}

QString compose(const Input &plan)
{
    // A refusal replaces the whole report, so no command or file list follows it.
    if (!plan.refusal.isEmpty())
        return QStringLiteral("The launch would be refused with this message:\n\n") + plan.refusal + u'\n';
    const GameRunner::Description &d = plan.description;
    QString out;
    if (d.inDosBox) {
        out += QStringLiteral("Zentrel would start %1, as this command does in a terminal:\n\n").arg(d.dosBox.name());
        out += shellCommand(d) + QStringLiteral("\n\n");
        out += QStringLiteral("The DOS command line of the program:\n\n") + d.commandTail.trimmed() + QStringLiteral("\n\n");
        if (!plan.gameWords.isEmpty())
            out += QStringLiteral("What the game makes of these switches:\n\n") + plan.gameWords + QStringLiteral("\n\n");
        if (!plan.request.dosCommandBefore.isEmpty())
            out += QStringLiteral("Before it, DOSBox runs:\n\n") + plan.request.dosCommandBefore + QStringLiteral("\n\n");
        // Only run files whose names end in .BAT, in any letter case, are shown. Their CRLF line
        // ends are turned into LF.
        for (const GameRunner::Request::RunFile &file : plan.request.runFiles)
            if (file.name.endsWith(QLatin1String(".BAT"), Qt::CaseInsensitive))
                out += QStringLiteral("%1:\\%2 holds:\n\n").arg(QChar(QLatin1Char(GameRunner::RunDrive)), file.name)
                       + QString::fromLatin1(file.bytes).replace(QLatin1String("\r\n"), QLatin1String("\n")) + u'\n';
        out += QStringLiteral("Zentrel's DOSBox settings (added to your own, which DOSBox reads first):\n\n");
        out += QString::fromUtf8(d.configuration) + u'\n';
    } else {
        out += QStringLiteral("Zentrel would start the program directly, as this command does in a terminal:\n\n");
        out += shellCommand(d) + QStringLiteral("\n\n");
        if (!plan.gameWords.isEmpty())
            out += QStringLiteral("What the game makes of these switches:\n\n") + plan.gameWords + QStringLiteral("\n\n");
    }
    out += QStringLiteral("Files the launch writes in the game directory:\n\n");
    // "(none)" keeps the heading from standing alone when the launch writes nothing.
    if (plan.filesWritten.isEmpty())
        out += QStringLiteral("(none)\n");
    for (const QString &file : plan.filesWritten)
        out += file + u'\n';
    return out;
}

} // namespace LaunchPlanText
