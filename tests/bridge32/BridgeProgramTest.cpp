// The bridge program run as its caller runs it, with SANE's test device as the scanner.

#include "bridge32/BridgeFiles.h"
#include "platform/SaneDib.h"
#include "tests/platform/SaneTestConfig.h"
#include "tests/platform/TwainTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The defaults describe a failed run, so a result that was never filled in cannot pass for a
// success.
struct BridgeRun
{
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
};

// Starts from the environment of the test itself, so settings made there, such as those for the
// scanner library, reach the bridge as well; the answer replaces the user in its dialogs.
QProcessEnvironment BridgeEnvironment(const QString& answer)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELK_TWAIN32_TEST_ANSWER", answer);
    return environment;
}

void Start(QProcess& process, const QStringList& arguments, const QString& answer)
{
    process.setProcessEnvironment(BridgeEnvironment(answer));
    process.setProgram(VELK_TEST_BRIDGE_PROGRAM);
    process.setArguments(arguments);
    process.start();
}

// The exit code and status are read after the wait for the process to end, because QProcess has
// them only then.
BridgeRun Finish(QProcess& process)
{
    WaitForCondition([&] { return process.state() == QProcess::NotRunning; }, 30000);
    return BridgeRun{process.exitCode(), process.exitStatus()};
}

BridgeRun RunBridge(const QStringList& arguments, const QString& answer = QString())
{
    QProcess process;
    Start(process, arguments, answer);
    return Finish(process);
}

// The marker keeps a file that is absent apart from one that is empty; the cancelled selection
// relies on that.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The block the test device's solid black page makes: the frame as SANE delivers it, packed as the
// layer packs it (a set bit is black at 1 bit; 0 is black at 8 bits and in colour).
QByteArray SolidBlackDib(const QByteArray& file, int depth, bool colour, int resolution)
{
    // Width and height come from the page file under test, at offsets 4 and 8 of the info header
    // behind the 14-byte file header. The comparison therefore covers the layout and the pixels,
    // not whether the device's page size is right.
    const qint32 width = qFromLittleEndian<qint32>(file.constData() + 14 + 4);
    const qint32 height = qFromLittleEndian<qint32>(file.constData() + 14 + 8);
    ScanFrame frame;
    frame.kind = colour ? ScanFrame::Rgb : ScanFrame::Gray;
    frame.pixelsPerLine = width;
    // One-bit lines are rounded up to whole bytes, so 10 pixels take 2 bytes; otherwise a pixel
    // takes one byte in gray and three in colour.
    frame.bytesPerLine = depth == 1 ? (width + 7) / 8 : width * (colour ? 3 : 1);
    frame.lines = height;
    frame.depth = depth;
    frame.data = QByteArray(frame.bytesPerLine * height, depth == 1 ? '\xFF' : '\0');
    return PackedDibFromFrames({frame}, resolution);
}

// The caller's end of the socket: the lines the bridge wrote, and a way to answer it.
class Caller
{
public:
    // The running counter in the name gives every Caller of this process a server of its own, as
    // the tests create several one after the other.
    Caller()
    {
        // Access options take effect when the server starts to listen, so they have to be set
        // before listen().
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        EXPECT_TRUE(m_server.listen(QString("bridge-test-%1").arg(QCoreApplication::applicationPid()) +
                                    QString::number(++s_count)));
        QObject::connect(&m_server, &QLocalServer::newConnection, [this] {
            // The socket is a child of the server and is deleted with it, so nothing here frees
            // it.
            m_socket = m_server.nextPendingConnection();
            QObject::connect(m_socket, &QLocalSocket::readyRead, [this] {
                // One signal can bring several lines, hence the loop; an incomplete line stays in
                // the socket's buffer until its end arrives.
                while (m_socket->canReadLine())
                    lines.append(QString::fromUtf8(m_socket->readLine()).trimmed());
            });
        });
    }
    QString Name() const { return m_server.serverName(); }
    bool Connected() const { return m_socket != nullptr; }
    // Needs a connected bridge, as the socket is null before that; the tests wait for a first line
    // before they send. The flush hands the bytes over at once instead of leaving them to the
    // event loop.
    void Send(const QByteArray& line)
    {
        m_socket->write(line);
        m_socket->flush();
    }
    QStringList lines;

private:
    static inline int s_count = 0;
    QLocalServer m_server;
    QLocalSocket* m_socket = nullptr;
};

// The framework makes a new fixture object for each test, so no test sees the page or info files
// of another.
class BridgeProgram : public ::testing::Test
{
protected:
    QString Info() const { return m_Dir.filePath("info.txt"); }
    QString Out() const { return m_Dir.path(); }
    QStringList Acquire(const QStringList& more = {}) const
    {
        return QStringList{"--acquire", "--out-dir", Out(), "--info", Info()} + more;
    }

    QTemporaryDir m_Dir{TestEnvironment::TemporaryRoot() + "/bridge-XXXXXX"};
};

} // namespace

TEST_F(BridgeProgram, SelectModeResultsAndExitCodes)
{
    SaneTestSettings settings;
    settings.devices = 2;
    SaneTestConfig sane(settings);
    struct Case
    {
        QStringList arguments;
        QString answer;
        int exitCode;
        QByteArray info;
    };
    // With both modes given, selection wins: the info file holds a source name and not a page
    // count. Cancelling exits with 2 and writes no info file, while a call without a mode exits
    // with 1 and writes the error text.
    const Case cases[] = {
        {{"--select", "--info", Info()}, "select=1", 0, "frontend-tester"},
        // An unknown preset starts the list at the default source.
        {{"--select", "--source", "Kein Gerät", "--info", Info()}, "select=current", 0, "frontend-tester"},
        {{"--select", "--acquire", "--info", Info()}, "select=0", 0, "frontend-tester"},
        {{"--select", "--info", Info()}, "select=cancel", 2, "<missing>"},
        {{"--info", Info()}, "select=0", 1, "Ungültiger Aufruf der 32-Bit-TWAIN-Bridge."},
    };
    for (const Case& c : cases) {
        // Without this, the info file of the previous case would hide that a cancelled selection
        // writes none.
        QFile::remove(Info());
        const BridgeRun run = RunBridge(c.arguments, c.answer);
        EXPECT_EQ(run.status, QProcess::NormalExit) << c.answer.toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(ReadAll(Info()), c.info) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(BridgeProgram, PageFilesAreTheSourcesBlocksByteForByte)
{
    struct Case
    {
        const char* mode;
        int depth;
        int bitCount;
        unsigned tableEntries;
    };
    // The table size decides the expected pixel offset: 8-bit gray has 256 entries of four bytes,
    // so its pixels start at 14 + 40 + 1024 = 1078, while colour pages start at 54.
    const Case cases[] = {{"Gray", 1, 1, 2}, {"Gray", 8, 8, 256}, {"Color", 8, 24, 0}};
    for (const Case& c : cases) {
        SaneTestSettings settings;
        settings.mode = c.mode;
        settings.depth = c.depth;
        // A resolution the device keeps on its first use.
        settings.resolution = 300;
        SaneTestConfig sane(settings);
        const QString page = PageFilePath(Out(), 1);
        QFile::remove(page);
        // Unknown source: the default one scans. No "--parent": the pages are written all the same.
        const BridgeRun run = RunBridge(Acquire({"--source", "Unbekannt"}), "scan=1");
        EXPECT_EQ(run.exitCode, 0) << c.bitCount;
        EXPECT_EQ(ReadAll(Info()), "1");
        const QByteArray file = ReadAll(page);
        // The size has to be checked first, because SolidBlackDib reads width and height out of
        // these bytes.
        ASSERT_GE(file.size(), 14 + 40);
        const QByteArray dib =
            SolidBlackDib(file, c.depth, QByteArray(c.mode) == "Color", settings.resolution);
        ASSERT_GE(dib.size(), 40);
        EXPECT_EQ(qFromLittleEndian<quint16>(dib.constData() + 14), c.bitCount);
        QByteArray header(14, '\0');
        // Stored low byte first, this number gives the letters "BM". The four reserved bytes at
        // offset 6 keep the zeros the array was filled with.
        qToLittleEndian<quint16>(0x4D42, header.data());
        qToLittleEndian<quint32>(static_cast<quint32>(dib.size() + 14), header.data() + 2);
        qToLittleEndian<quint32>(14 + 40 + 4 * c.tableEntries, header.data() + 10);
        EXPECT_EQ(file, header + dib) << c.mode << " " << c.depth;
    }
}

TEST_F(BridgeProgram, AnnouncesEachWrittenPageAndSkipsAnUnwritableOne)
{
    SaneTestConfig sane;
    Caller caller;
    // A folder with the name of page 2 makes that one file impossible to write while the scan
    // itself goes on.
    ASSERT_TRUE(QDir().mkpath(PageFilePath(Out(), 2)));
    const BridgeRun run = RunBridge(Acquire({"--parent", caller.Name()}), "scan=3");
    EXPECT_EQ(run.exitCode, 0);
    // Lines can still be on their way through the socket when the process has ended, so their
    // arrival is awaited separately.
    WaitForCondition([&] { return caller.lines.size() >= 2; }, 5000);
    EXPECT_EQ(caller.lines, (QStringList{"page 1", "page 3"}));
    // The info file counts the scanned pages, so it says 3 although two were announced.
    EXPECT_EQ(ReadAll(Info()), "3");
    EXPECT_TRUE(QFile::exists(PageFilePath(Out(), 1)));
    EXPECT_TRUE(QFileInfo(PageFilePath(Out(), 2)).isDir());
    EXPECT_TRUE(QFile::exists(PageFilePath(Out(), 3)));
}

TEST_F(BridgeProgram, CloseTerminateAndTheCallersEndEachEndWithSuccess)
{
    SaneTestConfig sane;
    for (const char* how : {"close", "SIGTERM", "caller"}) {
        Caller caller;
        QProcess parent;
        // A separate sleeping process plays the caller that the bridge watches, so it can be
        // killed without ending the test.
        parent.start("sleep", {"60"});
        ASSERT_TRUE(parent.waitForStarted());
        QProcess bridge;
        Start(bridge,
              Acquire({"--parent", caller.Name(), "--parent-process", QString::number(parent.processId())}),
              "scan=1,stay");
        // The announced page proves that the bridge is connected and has scanned; from there
        // "stay" keeps it running until one of the three events ends it.
        ASSERT_TRUE(WaitForCondition([&] { return caller.lines.size() == 1; }, 20000)) << how;
        if (QByteArray(how) == "close")
            caller.Send("close\n");
        else if (QByteArray(how) == "SIGTERM")
            bridge.terminate();
        else
            parent.kill();
        // Measured from the event on, with a limit well below the 30 seconds Finish would wait, so
        // a bridge that misses the event fails here.
        QElapsedTimer timer;
        timer.start();
        const BridgeRun run = Finish(bridge);
        EXPECT_LT(timer.elapsed(), 10000) << how;
        // A process that dies from an unhandled SIGTERM would be reported as a crash, so the
        // bridge has to catch the signal and leave normally.
        EXPECT_EQ(run.status, QProcess::NormalExit) << how;
        EXPECT_EQ(run.exitCode, 0) << how;
        EXPECT_EQ(ReadAll(Info()), "1") << how;
        // In two of the three cases the sleeping process is still alive here; it is ended and
        // waited for before its QProcess goes out of scope.
        parent.kill();
        parent.waitForFinished();
    }
}
