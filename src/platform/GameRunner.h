#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// The DOSBox programs Zentrel knows apart (see DosBoxDialect for what differs between them).
enum class DosBoxKind { Classic, X, Staging };

struct DosBoxIdentity
{
    DosBoxKind kind = DosBoxKind::Classic;
    QString version; // as the program printed it ("0.74-3"); empty when it did not say
    // "DOSBox 0.74-3", "DOSBox-X 2025.02.01", "DOSBox Staging 0.82.0"
    QString name() const;
};

// Starts the game's program in the game directory. A DOS program (the real duke3d.exe and
// commit.exe) runs in DOSBox; a native program (an ELF executable, or a script with "#!" and the
// execute bit) runs directly. The launch decides what to start and shows the messages; the runner
// only starts and reports.
class GameRunner
{
public:
    struct Request
    {
        QString directory; // the game directory, also the working directory of the program
        QString program;   // "duke3d.exe" or "commit.exe", any letter case
        QString switches;  // the joined switch text, each switch with its leading blank, or empty
        bool network = false;       // a network game: DOSBox gets its IPX emulation
        bool closeWhenDone = false; // DOSBox leaves with the program; normally it stays at its
                                    // prompt, which is the game's "finished" window
        QString dosCommandBefore;   // a DOS command DOSBox runs first (a network game's IPX tunnel)
        bool programNeedsBefore = false; // the program runs only when that command ends with
                                         // errorlevel 0 (a joiner that reached the host)
        struct RunFile
        {
            QString name; // an 8.3 DOS name
            QByteArray bytes;
        };
        QList<RunFile> runFiles; // put on drive Y: (DOSBox's private run directory) before it starts
        QByteArray dosBoxSettings; // added to Zentrel's DOSBox settings (the game's sound card)
        std::optional<int> midiPort; // the game's MIDI port when it is not DOSBox's usual 0x330

        // How DOSBox looks and runs; nothing: as the player's own DOSBox settings say.
        struct Display
        {
            bool fullScreen = false;
            QSize window;   // the window's size on the screen; empty: DOSBox's own
            bool aspect = true;
            int cycles = 0; // a fixed CPU speed; 0: as fast as the computer allows
            bool operator==(const Display &) const = default;
        };
        std::optional<Display> display;
    };

    struct Result
    {
        bool started = false;
        // When not started: empty exactly when the program is not in the game directory (or the
        // directory does not exist), so the launch shows its own " not found" message; otherwise
        // a complete sentence for the player saying what went wrong and what to do (a switch DOS
        // cannot receive, DOSBox missing, a refused start).
        QString message;
        qint64 pid = 0;      // of the started process (DOSBox itself for a DOS program)
        QString programPath; // the program as found on disk, in its own letter case
        bool inDosBox = false;
    };

    // What start() would do, worked out without starting or writing anything.
    struct Description
    {
        std::optional<Result> refusal; // set: start() would refuse, with this result
        bool inDosBox = false;
        QString executable;            // DOSBox, or the native program
        DosBoxIdentity dosBox;         // which DOSBox, when inDosBox
        QStringList arguments;         // RunDirectory stands for DOSBox's private run directory
        QString workingDirectory;
        QByteArray configuration;      // Zentrel's DOSBox settings, written to confPath
        QString confPath;
        QString commandTail;           // the DOS command line of the program
        QString linkPath;              // when set: a link to linkTarget, mounted instead of a path
        QString linkTarget;            // DOSBox cannot mount between quotes
        QList<Request::RunFile> runFiles; // written into the run directory before DOSBox starts
    };
    // Stands for DOSBox's private run directory in a Description: it is made afresh per start.
    static QString runDirectory() { return QStringLiteral("\x01run\x01"); }
    // The DOS drive DOSBox's private run directory is mounted on.
    static constexpr char RunDrive = 'Y';

    virtual ~GameRunner() = default;

    // The setting DOSBox of section Paths: empty means "dosbox" on the search path; a name
    // without a slash is looked up on the search path too. settingsFile names where the setting
    // lives, for the message shown when DOSBox cannot be found. The caller passes the current
    // setting before each start.
    virtual void setDosBox(const QString &executable, const QString &settingsFile) = 0;

    // The DOSBox the setting names (the same lookup as setDosBox's), as an absolute path; empty
    // when there is no such program.
    virtual QString dosBoxPath(const QString &setting) const { Q_UNUSED(setting); return {}; }
    // Which DOSBox a program is, asked of the program itself ("-version"); nothing when it cannot
    // be run or does not answer in time.
    virtual std::optional<DosBoxIdentity> identifyDosBox(const QString &path) { Q_UNUSED(path); return std::nullopt; }
    // The names a DOSBox is installed under, in the order offered to the player.
    static QStringList dosBoxNames()
    {
        return {QStringLiteral("dosbox"), QStringLiteral("dosbox-x"), QStringLiteral("dosbox-staging")};
    }

    // What start() would refuse, found without starting or writing anything: nothing when it
    // would go ahead, otherwise the Result start() would give. The launch asks this before it
    // changes the window or the game's files, so a refused start leaves everything as it was.
    virtual std::optional<Result> refusal(const Request &request) = 0;

    virtual Result start(const Request &request) = 0;
    virtual Description describe(const Request &request) = 0;

    // A started program that has ended already, and the last lines DOSBox wrote about it (DOSBox
    // writes its output out when it ends).
    virtual bool hasEnded(qint64 pid) const { Q_UNUSED(pid); return false; }
    virtual QString lastOutput(qint64 pid, int lines) const { Q_UNUSED(pid); Q_UNUSED(lines); return {}; }
    // What the DOS program left on DOSBox's screen once it has ended (DOSBox stays at its prompt
    // after it); nothing while it runs, or when that cannot be known.
    virtual std::optional<QString> endScreen(qint64 pid) const { Q_UNUSED(pid); return std::nullopt; }
    // A file in DOSBox's private run directory (drive Y:) as it is now, such as one a batch of
    // runFiles writes; nothing when there is none.
    virtual std::optional<QByteArray> runFile(qint64 pid, const QString &name) const
    {
        Q_UNUSED(pid);
        Q_UNUSED(name);
        return std::nullopt;
    }
    // The exit code the DOS program ended with (DOS's errorlevel): known once endScreen() is.
    virtual std::optional<int> exitCode(qint64 pid) const { Q_UNUSED(pid); return std::nullopt; }

    // Whether the file would be started directly rather than in DOSBox: an ELF executable, or a
    // script with "#!" and the execute bit.
    virtual bool runsNatively(const QString &path) const = 0;
};
