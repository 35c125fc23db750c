/*
 * Drives the OCR queue from outside: a test queues page files, a shell script in place of
 * tesseract (in one test the real program) writes the text, and the test checks what comes out. A
 * job's results are the text file beside the page, the ".ki" file when the AI step is on, and one
 * message: WM_OCRFINISHED without the AI step, WM_KIRESULT with it, for failures too.
 * CaptureMessageRecorder stands for the open window and so has to exist before a job ends.
 * Options, capture mode, time limit and thread starter are global to the process, so the fixture
 * sets them up and puts them back around each test.
 */
#include "capture/OcrJobQueue.h"
#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "capture/CaptureState.h"
#include "capture/FindTesseract.h"
#include "files/CStdioFileEx.h"
#include "options/COptions.h"
#include "tests/capture/CaptureMessageRecorder.h"
#include "tests/capture/LocalAiServer.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <map>
#include <string>

namespace {

// These texts are compared word for word, so a new wording in the program has to be repeated here.
const char* const cannotStartText =
    "Tesseract (tesseract.exe) konnte nicht gestartet werden. Bitte den Pfad in den Optionen prüfen.";
const char* const noTextFileText =
    "Tesseract hat keine Textdatei erzeugt (bitte Tesseract-Pfad und Parameter "
    "'-l deu' in den Optionen prüfen).";
const char* const notFoundText =
    "Texterkennung nach dem Scannen nicht möglich: Tesseract (tesseract.exe) wurde nicht gefunden.";

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A missing file reads as empty; tests that have to tell the two apart ask QFile::exists.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT in a helper leaves only the helper: the test is marked as failed but runs
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// A stand-in for the OCR program: a shell script that gets what tesseract gets ($1 the image, $2 the
// output base, then the parameters).
QString WriteFakeOcr(const QString& path, const QByteArray& body)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteFile(path, "#!/bin/sh\n" + body);
    // The execute right is what makes the script a program; the "notrunnable" cases below use a
    // file without it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Leftovers of the program's output beside the pages: the names it writes under are hidden.
QStringList OutputLeftovers(const QString& folder)
{
    // The pattern matches dot files, which QDir lists only when Hidden is asked for.
    return QDir(folder).entryList({".*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class OcrJobQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // An empty path means the tesseract found on the PATH; most tests replace it by a script.
        theOptions.tesseract = CFilename();
        theOptions.Parameter_tesseract = "-l deu";
        theOptions.KiAutoNachScan = 0;
        theOptions.KiOllamaModel = "qwen3:8b";
        SetCaptureMode(0);
    }

    void TearDown() override
    {
        // A short limit or a failing starter left behind would spoil the jobs of the next test.
        SetOcrTimeLimitMs(0);
        SetOcrThreadStarter(nullptr);
        theOptions.ResetToDefaults();
        SetCaptureMode(0);
    }

    QString Path(const QString& name) const { return m_folder.filePath(name); }

    // A page file; the fakes do not look at its content.
    QString Page(const QString& name)
    {
        WriteFile(Path(name), "page");
        return Path(name);
    }

    void UseFakeOcr(const QByteArray& body, const QString& name = "ocr/tesseract")
    {
        theOptions.tesseract = CFilename(WriteFakeOcr(Path(name), body));
    }

    static void Queue(const QString& page, bool deleteSource = false)
    {
        // The page is both the file that is read and the document that is reported, so
        // deleteSource removes the page itself, and tests can see the clean-up by its absence.
        QueueOcrJob(page, page, deleteSource, CaptureMessageReceiver::MainFrame());
    }

    QTemporaryDir m_folder{TestEnvironment::TemporaryRoot() + "/ocr-XXXXXX"};
};

TEST_F(OcrJobQueueTest, RealTesseractWritesThePagesTextAndTheAiAnswer)
{
    // Without the program the test fails rather than being skipped.
    ASSERT_FALSE(QStandardPaths::findExecutable("tesseract").isEmpty())
        << "tesseract is required (Debian: tesseract-ocr tesseract-ocr-deu)";
    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateResponse("Rechnung vom 12.03.2026\nRechnung_Strassenbau\n12.03.2026\nZusammenfassung");
    theOptions.KiAutoNachScan = 1;
    CaptureMessageRecorder recorder;

    // A page as a scanner gives it: 300 dpi, black German words on white.
    QImage image(2000, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 300 dots per inch divided by 0.0254 metres per inch is 11811 dots per metre.
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    {
        // The painter has a block of its own so that it is finished with the image before the
        // image is saved.
        QPainter painter(&image);
        QFont font("DejaVu Sans");
        font.setPixelSize(70);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(100, 200), "Rechnung über Straßenbau");
        painter.drawText(QPoint(100, 400), "Größe der Fläche: zwölf Meter");
        painter.drawText(QPoint(100, 600), "Bitte überweisen Sie den Betrag.");
    }
    const QString page = Path("Scan 0001.png");
    ASSERT_TRUE(image.save(page));

    Queue(page);
    // With the AI step on, this message closes the job: both files are written by then. The long
    // limit leaves room for real recognition.
    ASSERT_TRUE(recorder.WaitForCount(WM_KIRESULT, 1, 120000));

    const QString text = QString::fromUtf8(ReadAll(Path("Scan 0001.txt")));
    // Only single words are looked for, since real recognition need not return the lines exactly
    // as drawn.
    for (const char* word : {"Rechnung", "Straßenbau", "Größe", "Fläche", "überweisen"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << " in " << text.toStdString();

    const RecordedMessage message = recorder.Messages(WM_KIRESULT).first();
    ASSERT_TRUE(message.result);
    EXPECT_EQ(message.result->documentPath.q(), page);
    EXPECT_EQ(message.result->started, 1);
    EXPECT_EQ(message.result->resultPresent, 1);
    EXPECT_EQ(message.result->status, 0);
    EXPECT_TRUE(message.result->errorText.IsEmpty());
    EXPECT_TRUE(message.result->resultText.q().startsWith("Rechnung vom 12.03.2026\nRechnung_Strassenbau"));
    CString answer;
    ASSERT_TRUE(LoadTextFile(Path("Scan 0001.ki"), answer, 0, 1));
    EXPECT_EQ(answer.q(), message.result->resultText.q());
    ASSERT_EQ(server.GenerateRequests().size(), 1);
    // The literal is split because a hex escape takes in all hex digits that follow: "\x9Fe" would
    // be read as one number. The check shows that the text reaches the AI server as UTF-8.
    EXPECT_TRUE(server.GenerateRequests().first().body.contains("Stra\xC3\x9F"
                                                                "enbau"));
    EXPECT_TRUE(recorder.Messages(WM_OCRFINISHED).isEmpty());
    EXPECT_TRUE(OutputLeftovers(m_folder.path()).isEmpty());
}

TEST_F(OcrJobQueueTest, JobsRunInQueueOrderAtMostOnePerCore)
{
    const QString log = Path("log.txt");
    // Each run logs its start and end in nanoseconds. The sleep between them makes runs overlap
    // when more than one is allowed at a time.
    UseFakeOcr("echo \"start $(basename \"$2\") $(date +%s%N)\" >> '" + log.toUtf8() +
               "'\nsleep 0.3\necho text > \"$2.txt\"\necho \"end $(basename \"$2\") $(date +%s%N)\" >> '" +
               log.toUtf8() + "'\n");
    CaptureMessageRecorder recorder;
    const int workers = MaxOcrWorkers();
    // More pages than can run at once, so that some have to wait: 4 workers get 9 pages.
    const int count = 2 * workers + 1;
    for (int index = 0; index < count; ++index)
        Queue(Page(QString("page%1.tif").arg(index, 3, 10, QChar('0'))));
    ASSERT_TRUE(recorder.WaitForCount(WM_OCRFINISHED, count, 60000));
    for (const RecordedMessage& message : recorder.Messages(WM_OCRFINISHED))
        EXPECT_EQ(message.wParam, 0u);

    // Job k may start only once k - workers + 1 jobs have ended: no more than one program per core, and
    // no job overtakes an earlier one.
    struct Event
    {
        qint64 time;
        bool start;
        int job;
    };
    std::vector<Event> events;
    for (const QByteArray& line : ReadAll(log).split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // Skips the empty piece after the last line end.
        if (parts.size() != 3)
            continue;
        events.push_back({parts[2].toLongLong(), parts[0] == "start", parts[1].mid(4).toInt()});
    }
    // Every job must have logged both its start and its end, or the counts below mean nothing.
    ASSERT_EQ(events.size(), static_cast<size_t>(2 * count));
    // The scripts write side by side, so the order of the log lines need not be that of their
    // times. At equal times the end goes first, so that a job handing over to the next does not
    // count as two running.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.time < b.time || (a.time == b.time && !a.start && b.start);
    });
    int ended = 0;
    // Follows the sorted events: start, start, end, start gives 1, 2, 1, 2 and so a peak of 2.
    int running = 0;
    int mostRunning = 0;
    for (const Event& event : events) {
        if (!event.start) {
            ++ended;
            --running;
            continue;
        }
        EXPECT_GE(ended, event.job - workers + 1) << "job " << event.job;
        mostRunning = std::max(mostRunning, ++running);
    }
    EXPECT_LE(mostRunning, workers);
    // With a single worker nothing can overlap; with more, a peak of 1 would mean that the jobs
    // ran one by one.
    if (workers > 1) {
        EXPECT_GT(mostRunning, 1);
    }
    for (int index = 0; index < count; ++index)
        EXPECT_EQ(ReadAll(Path(QString("page%1.txt").arg(index, 3, 10, QChar('0')))), "text\n");

    // The workers have found the queue empty and ended; the next page starts a new one.
    Queue(Page("later.tif"));
    // The recorder still holds the earlier messages, so the new one is number count + 1.
    ASSERT_TRUE(recorder.WaitForCount(WM_OCRFINISHED, count + 1, 10000));
    EXPECT_EQ(ReadAll(Path("later.txt")), "text\n");
}

TEST_F(OcrJobQueueTest, ProgramStillRunningAtTheLimitIsEnded)
{
    const QString marker = Path("ended-by-itself");
    // Leaves half a text at once and then hangs, together with a background child of its own, so
    // that ending only the script itself would not be enough. Each of the two writes a marker if
    // it gets past its sleep.
    UseFakeOcr("echo halb > \"$2.txt\"\n(sleep 30; echo child > '" + marker.toUtf8() +
               ".child') &\nsleep 30\necho ja > '" + marker.toUtf8() + "'\n");
    SetOcrTimeLimitMs(500);
    CaptureMessageRecorder recorder;
    const QString page = Page("slow.tif");
    QElapsedTimer timer;
    timer.start();
    Queue(page, true);
    ASSERT_TRUE(recorder.WaitForCount(WM_OCRFINISHED, 1, 20000));
    // Well below the script's 30 seconds, so the job cannot have waited for the program to finish
    // by itself.
    EXPECT_LT(timer.elapsed(), 10000);

    const RecordedMessage message = recorder.Messages(WM_OCRFINISHED).first();
    // wParam is 0 for success and 1 for failure, in which case the text says why.
    EXPECT_EQ(message.wParam, 1u);
    ASSERT_TRUE(message.text);
    EXPECT_EQ(message.text->q(),
              "Die Texterkennung wurde abgebrochen, weil Tesseract nicht innerhalb von zwei Minuten fertig "
              "geworden ist.");
    // The half text was written under the hidden name and must not become the page's text file.
    EXPECT_FALSE(QFile::exists(Path("slow.txt")));
    EXPECT_FALSE(QFile::exists(page)) << "the temporary source is deleted";
    EXPECT_TRUE(OutputLeftovers(m_folder.path()).isEmpty());
    // If only a sleep had been ended, its shell would go straight on and write its marker; the
    // pause gives it time to do so.
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(marker + ".child"));
}

TEST_F(OcrJobQueueTest, FailuresAreReportedWithAndWithoutTheAiStep)
{
    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateResponse("Antwort");
    struct Case
    {
        const char* name;
        QByteArray script; // empty: a file that cannot be run
        bool ai;
        QString expected;
    };
    // A text counts only when the program also exits with 0, so "exit1" is reported like a run
    // that wrote nothing. "blankai" succeeds but writes only a blank, line ends and a form feed,
    // which leaves nothing to analyse.
    const Case cases[] = {
        {"exit1", "echo Text > \"$2.txt\"\nexit 1\n", false, noTextFileText},
        {"exit1ai", "echo Text > \"$2.txt\"\nexit 1\n", true, noTextFileText},
        {"notext", "exit 0\n", false, noTextFileText},
        {"notextai", "exit 0\n", true, noTextFileText},
        {"blankai", "printf ' \\n\\f\\n' > \"$2.txt\"\n", true,
         "Tesseract konnte keinen Text im gescannten Dokument erkennen."},
        {"notrunnable", "", false, cannotStartText},
        {"notrunnableai", "", true, cannotStartText},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString program = Path(QString("fake-%1/tesseract").arg(testCase.name));
        if (testCase.script.isEmpty()) {
            QDir().mkpath(QFileInfo(program).absolutePath());
            WriteFile(program, "kein Programm");
        } else {
            WriteFakeOcr(program, testCase.script);
        }
        theOptions.tesseract = CFilename(program);
        theOptions.KiAutoNachScan = testCase.ai ? 1 : 0;
        CaptureMessageRecorder recorder;
        const QString page = Page(QString("%1.tif").arg(testCase.name));
        Queue(page, true);
        // Who gets the failure depends on the AI step: with it on, an OCR error arrives as an AI
        // result.
        const UINT expectedMessage = testCase.ai ? WM_KIRESULT : WM_OCRFINISHED;
        ASSERT_TRUE(recorder.WaitForCount(expectedMessage, 1, 20000));
        const RecordedMessage message = recorder.Messages(expectedMessage).first();
        if (testCase.ai) {
            ASSERT_TRUE(message.result);
            EXPECT_EQ(message.result->documentPath.q(), page);
            EXPECT_EQ(message.result->started, 1);
            // A failed job is started, without a result and with status 1; the successful one in
            // the first test has resultPresent 1 and status 0.
            EXPECT_EQ(message.result->resultPresent, 0);
            EXPECT_EQ(message.result->status, 1);
            EXPECT_EQ(message.result->errorText.q(), testCase.expected);
        } else {
            EXPECT_EQ(message.wParam, 1u);
            ASSERT_TRUE(message.text);
            EXPECT_EQ(message.text->q(), testCase.expected);
        }
        // The recorder is new for each case, so this rules out a second message of the other kind.
        EXPECT_EQ(recorder.AllMessages().size(), 1);
        EXPECT_FALSE(QFile::exists(page));
        EXPECT_FALSE(QFile::exists(Path(QString("%1.ki").arg(testCase.name))));
        // The blank page is left out: its program ended well, so its text file may be there.
        if (testCase.expected != QString("Tesseract konnte keinen Text im gescannten Dokument erkennen.")) {
            EXPECT_FALSE(QFile::exists(Path(QString("%1.txt").arg(testCase.name))));
        }
    }
    // The server serves all the cases, so this covers each of them: without recognised text
    // nothing is sent to the AI.
    EXPECT_TRUE(server.GenerateRequests().isEmpty());
    EXPECT_TRUE(OutputLeftovers(m_folder.path()).isEmpty());
}

TEST_F(OcrJobQueueTest, MissingProgramIsReportedAtOnceAndNotLookedForElsewhere)
{
    CaptureMessageRecorder recorder;
    theOptions.tesseract = CFilename(Path("nirgends/tesseract"));
    EXPECT_TRUE(FindTesseract().IsEmpty()) << "a configured path is not replaced by the one on the PATH";
    const QString page = Page("missing.tif");
    Queue(page, true);
    // Checked straight after the call, without waiting: a missing program is dealt with inside the
    // call and the page is deleted there.
    EXPECT_FALSE(QFile::exists(page));
    ASSERT_TRUE(recorder.WaitForCount(WM_OCRFINISHED, 1, 5000));
    ASSERT_TRUE(recorder.Messages(WM_OCRFINISHED).first().text);
    EXPECT_EQ(recorder.Messages(WM_OCRFINISHED).first().text->q(), notFoundText);

    const QString systemProgram = QStandardPaths::findExecutable("tesseract");
    ASSERT_FALSE(systemProgram.isEmpty()) << "tesseract is required";
    theOptions.tesseract = CFilename();
    EXPECT_EQ(FindTesseract().q(), systemProgram);
    theOptions.tesseract = CFilename(" tesseract ");
    EXPECT_EQ(FindTesseract().q(), systemProgram) << "a bare name is looked for on the PATH";
}

TEST_F(OcrJobQueueTest, EnvironmentAndArgumentsReachTheProgram)
{
    const QString dump = Path("dump.txt");
    // Dumps what the program was given. Field 19 of the stat file is the niceness, and $$ is the
    // script's own shell; cutting at blanks works because the program name in field 2 has none.
    const QByteArray script = "{ for argument in \"$@\"; do echo \"arg=$argument\"; done; env | sort; "
                              "echo \"nice=$(cut -d' ' -f19 /proc/$$/stat)\"; } > '" +
                              dump.toUtf8() + "'\necho x > \"$2.txt\"\n";
    // Names that differ only in case are separate variables here. Both have to give way when a
    // tessdata folder lies beside the program, and both stay when there is none.
    qputenv("TESSDATA_PREFIX", "/falsch");
    qputenv("Tessdata_Prefix", "/auch-falsch");
    struct Case
    {
        const char* name;
        bool withTessdata;
    };
    for (const Case& testCase : {Case{"with", true}, Case{"without", false}}) {
        SCOPED_TRACE(testCase.name);
        // The blank in the folder name checks that the program path and the expanded %OCRDIR% are
        // not split; in the parameters it is the quotes that hold the path together.
        const QString ocrFolder = Path(QString("Tesseract OCR %1").arg(testCase.name));
        if (testCase.withTessdata)
            QDir().mkpath(ocrFolder + "/tessdata");
        theOptions.tesseract = CFilename(WriteFakeOcr(ocrFolder + "/tesseract", script));
        theOptions.Parameter_tesseract = "-l deu --tessdata-dir \"%OCRDIR%/tessdata\" --psm 3";
        CaptureMessageRecorder recorder;
        const QString page = Page(QString("Seite %1.tif").arg(testCase.name));
        Queue(page);
        ASSERT_TRUE(recorder.WaitForCount(WM_OCRFINISHED, 1, 20000));
        EXPECT_EQ(recorder.Messages(WM_OCRFINISHED).first().wParam, 0u);

        QStringList arguments;
        // Keys are put in upper case, so both spellings end up under one key and a variable passed
        // twice is noticed.
        std::multimap<QString, QString> environment;
        QString niceness;
        for (const QString& line : QString::fromUtf8(ReadAll(dump)).split('\n')) {
            if (line.startsWith("arg="))
                arguments.append(line.mid(4));
            else if (line.startsWith("nice="))
                niceness = line.mid(5);
            else if (line.contains('='))
                environment.emplace(line.section('=', 0, 0).toUpper(), line.section('=', 1));
        }
        // The image, the output base and six parameters.
        ASSERT_EQ(arguments.size(), 8);
        EXPECT_EQ(arguments[0], page);
        // The output base: a name of its own beside the page.
        EXPECT_TRUE(arguments[1].startsWith(m_folder.path() + QString("/.Seite %1.").arg(testCase.name)))
            << arguments[1].toStdString();
        EXPECT_EQ(arguments.mid(2),
                  (QStringList{"-l", "deu", "--tessdata-dir", ocrFolder + "/tessdata", "--psm", "3"}));
        // Each program is held to one OpenMP thread, since several of them may run side by side.
        EXPECT_EQ(environment.count("OMP_THREAD_LIMIT"), 1u);
        EXPECT_EQ(environment.find("OMP_THREAD_LIMIT")->second, "1");
        const auto [first, last] = environment.equal_range("TESSDATA_PREFIX");
        QStringList prefixes;
        for (auto it = first; it != last; ++it)
            prefixes.append(it->second);
        prefixes.sort();
        if (testCase.withTessdata)
            EXPECT_EQ(prefixes, QStringList{ocrFolder + "/tessdata"});
        else
            EXPECT_EQ(prefixes, (QStringList{"/auch-falsch", "/falsch"}));
        // Below normal: ten steps below the program's own priority, at most the lowest.
        errno = 0;
        const int own = ::getpriority(PRIO_PROCESS, 0);
        // From an own niceness of 0 the program gets 10; from 12 it would be 22 and is capped at
        // 19.
        EXPECT_EQ(niceness, QString::number(std::min(own + 10, 19)));
        EXPECT_EQ(ReadAll(Path(QString("Seite %1.txt").arg(testCase.name))), "x\n");
    }
    qunsetenv("TESSDATA_PREFIX");
    qunsetenv("Tessdata_Prefix");
}

TEST_F(OcrJobQueueTest, ABareProgramNameIsFoundOnThePathNeverInTheCurrentFolder)
{
    const QString dump = Path("dump.txt");
    const QString programFolder = Path("aktuell");
    WriteFakeOcr(programFolder + "/tesseract-hier",
                 "{ for argument in \"$@\"; do echo \"arg=$argument\"; done; "
                 "echo \"prefix=$TESSDATA_PREFIX\"; } > '" +
                     dump.toUtf8() + "'\necho x > \"$2.txt\"\n");
    QDir().mkpath(programFolder + "/tessdata");
    const QString before = QDir::currentPath();
    // The program now lies in the current folder under exactly the configured name, and still must
    // not be found.
    ASSERT_TRUE(QDir::setCurrent(programFolder));
    theOptions.tesseract = CFilename("tesseract-hier");
    theOptions.Parameter_tesseract = "-l deu --tessdata-dir %OCRDIR%/tessdata";
    {
        CaptureMessageRecorder recorder;
        Queue(Page("hier.tif"));
        ASSERT_TRUE(recorder.WaitForCount(WM_OCRFINISHED, 1, 20000));
        ASSERT_TRUE(recorder.Messages(WM_OCRFINISHED).first().text);
        EXPECT_EQ(recorder.Messages(WM_OCRFINISHED).first().text->q(), notFoundText);
    }
    // Put back before the second half, so that only the PATH can lead to the program there.
    QDir::setCurrent(before);

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", programFolder.toUtf8() + ":" + path);
    CaptureMessageRecorder recorder;
    Queue(Page("bare.tif"));
    ASSERT_TRUE(recorder.WaitForCount(WM_OCRFINISHED, 1, 20000));
    // Restored only after the job has ended, so that the lookup and the start both see the changed
    // PATH.
    qputenv("PATH", path);
    EXPECT_EQ(recorder.Messages(WM_OCRFINISHED).first().wParam, 0u);
    const QStringList lines = QString::fromUtf8(ReadAll(dump)).split('\n', Qt::SkipEmptyParts);
    // The image, the output base, four parameters and the prefix line. The last two values show
    // that %OCRDIR% is the folder where the program was found, although the option names none.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.mid(2),
              (QStringList{"arg=-l", "arg=deu", "arg=--tessdata-dir", "arg=" + programFolder + "/tessdata",
                           "prefix=" + programFolder + "/tessdata"}));
}

TEST_F(OcrJobQueueTest, TextFileIsNeverSeenHalfWritten)
{
    // The text grows over about 0.3 seconds, which gives the loop below many chances to catch it
    // unfinished.
    UseFakeOcr("for line in 1 2 3 4 5 6; do echo \"Zeile $line\" >> \"$2.txt\"; sleep 0.05; done\n");
    CaptureMessageRecorder recorder;
    const QString page = Page("langsam.tif");
    const QString text = Path("langsam.txt");
    WriteFile(text, "alter Text\n");
    const QByteArray complete = "Zeile 1\nZeile 2\nZeile 3\nZeile 4\nZeile 5\nZeile 6\n";
    Queue(page);
    QSet<QByteArray> seen;
    while (recorder.Messages(WM_OCRFINISHED).isEmpty()) {
        seen.insert(ReadAll(text));
        // Lets the recorder receive its messages; without it the loop would not see the end of the
        // job.
        QCoreApplication::processEvents();
        QThread::msleep(1);
        // Half-written texts would bring ever new contents, so four different ones end the test
        // early.
        ASSERT_LT(seen.size(), 4);
    }
    // The last look inside the loop may have come before the new text was in place.
    seen.insert(ReadAll(text));
    // Exactly these two: a moment without the file would have been recorded as an empty content
    // and fails as well.
    EXPECT_EQ(seen, (QSet<QByteArray>{"alter Text\n", complete}));
}

TEST_F(OcrJobQueueTest, ClosedWindowGetsNothing)
{
    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateResponse("Antwort");
    UseFakeOcr("sleep 0.3\necho Text > \"$2.txt\"\n");
    {
        // This recorder is the window. It goes at the end of the block, while the scripts are
        // still in their sleep.
        CaptureMessageRecorder closing;
        Queue(Page("ohne-ai.tif"));
        theOptions.KiAutoNachScan = 1;
        Queue(Page("mit-ai.tif"));
    }
    // The window is gone before the jobs end: their work is done, their messages are dropped.
    ASSERT_TRUE(CaptureMessageRecorder::WaitUntil(
        [&] { return QFile::exists(Path("mit-ai.ki")) && QFile::exists(Path("ohne-ai.txt")); }, 20000));
    // The files are written before the workers post: a window that comes back is one they may find.
    ASSERT_TRUE(CaptureMessageRecorder::WaitUntil([] { return OcrQueueIdle(); }, 20000));
    CaptureMessageRecorder reopened;
    // The condition never holds, so this simply waits 300 ms and gives a late message time to
    // arrive.
    CaptureMessageRecorder::WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(reopened.AllMessages().isEmpty());
}

TEST_F(OcrJobQueueTest, FollowOnPageCaptureLeavesTheAnalysisToTheDocument)
{
    LocalAiServer server;
    server.UseInSettings();
    UseFakeOcr("echo Text > \"$2.txt\"\n");
    theOptions.KiAutoNachScan = 1;
    SetCaptureMode(1);
    CaptureMessageRecorder recorder;
    Queue(Page("folgeseite.tif"));
    ASSERT_TRUE(recorder.WaitForCount(WM_OCRFINISHED, 1, 20000));
    EXPECT_EQ(recorder.Messages(WM_OCRFINISHED).first().wParam, 0u);
    EXPECT_TRUE(recorder.Messages(WM_KIRESULT).isEmpty());
    // Model list queries are counted too, so the AI server was not even asked for its models.
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_FALSE(QFile::exists(Path("folgeseite.ki")));
}

TEST_F(OcrJobQueueTest, WorkerThatCannotStartFailsItsJobsAndLeavesNoWorkerMarked)
{
    UseFakeOcr("echo Text > \"$2.txt\"\n");
    CaptureMessageRecorder recorder;
    // Refuses without running the function, as when the system gives no new thread.
    SetOcrThreadStarter([](std::function<void()>) { return false; });
    const QString page = Page("kein-thread.tif");
    Queue(page, true);
    // No worker exists to do it, so the job has failed and the page is deleted by the time the
    // call returns.
    EXPECT_FALSE(QFile::exists(page));
    ASSERT_TRUE(recorder.WaitForCount(WM_OCRFINISHED, 1, 5000));
    ASSERT_TRUE(recorder.Messages(WM_OCRFINISHED).first().text);
    EXPECT_EQ(recorder.Messages(WM_OCRFINISHED).first().text->q(), cannotStartText);

    SetOcrThreadStarter(nullptr);
    // If the refused worker were still counted as running, this page could wait for a thread that
    // does not exist. Its message is the second one in the recorder.
    Queue(Page("danach.tif"));
    ASSERT_TRUE(recorder.WaitForCount(WM_OCRFINISHED, 2, 20000));
    EXPECT_EQ(recorder.Messages(WM_OCRFINISHED).last().wParam, 0u);
    EXPECT_EQ(ReadAll(Path("danach.txt")), "Text\n");
}

// Opens the fake program's gate and waits for the last page's text (exit code 2 when it never comes): run
// at the process's end, after the static objects made later than its registration are destroyed.
std::string g_gate;
// Globals, because a function given to atexit takes no arguments.
std::string g_lastText;

void OpenTheGateAndWaitForTheLastPage()
{
    // Opening for writing creates the empty file whose existence the scripts are waiting for.
    std::FILE* gate = std::fopen(g_gate.c_str(), "w");
    if (gate)
        std::fclose(gate);
    // 3000 rounds of 10 ms give the last page 30 seconds.
    for (int round = 0; round < 3000; ++round) {
        if (QFile::exists(QString::fromStdString(g_lastText)))
            return;
        QThread::msleep(10);
    }
    // Ends at once with code 2, without running the remaining exit handlers, so the expected code
    // 0 is missed.
    std::_Exit(2);
}

TEST_F(OcrJobQueueTest, WorkersStillBusyWhenTheProcessEndsLetItEndCleanly)
{
    // In this style the test binary is started again and runs this test up to the EXPECT_EXIT,
    // instead of being forked with only the calling thread. The child therefore has a folder, a
    // gate and a script of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    g_gate = Path("gate").toStdString();
    UseFakeOcr("while [ ! -e '" + QByteArray::fromStdString(g_gate) +
               "' ]; do sleep 0.01; done\necho text > \"$2.txt\"\n");
    // One page more than workers: its job is taken while the process ends.
    const int count = MaxOcrWorkers() + 1;
    // The last of the pages: with 4 workers there are 5, page0 to page4.
    g_lastText = Path(QString("page%1.txt").arg(count - 1)).toStdString();
    // Exit handlers and static destructors run in reverse order, so what was made after the
    // registration is destroyed while the scripts still wait at the gate. Only then does the gate
    // open, and the last page has to be finished with those objects gone for the process to end
    // with 0.
    EXPECT_EXIT(
        {
            // The program starts afresh for this: the queue is made after this registration.
            std::atexit(&OpenTheGateAndWaitForTheLastPage);
            for (int index = 0; index < count; ++index)
                Queue(Page(QString("page%1.tif").arg(index)));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
