// The program as a user gets it: installed with "cmake --install" into a folder of its own, packaged as a
// .deb by CPack, started as a real process that answers "--help" and "--version" without a display and
// ends in order on SIGTERM.

#include "app/CVELK_Dokument.h"
#include "app/ProgramVersion.h"
#include "projects/CProjekt.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// What is left of a tool after its run. An exit code of -1 stands for a program that did not
// start, did not end in time or crashed, so comparing with 0 covers these cases too.
struct Finished
{
    int exitCode = -1;
    QString output;
};

// Runs a program to its end and returns its exit code together with all it printed. The calling
// test waits meanwhile, up to 30 seconds for the start and 10 minutes for the end, which leaves
// room for packaging.
Finished RunTool(const QString& program, const QStringList& arguments,
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Error output is merged into the normal output, so the text shown with a failed check also
    // holds the tool's own messages.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // On a timeout the process may still be running; the destructor of QProcess then kills it when
    // this function returns.
    if (!process.waitForStarted(30000) || !process.waitForFinished(600000))
        return {-1, QString("%1 did not run: %2").arg(program, process.errorString())};
    Finished finished;
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is turned into
    // -1.
    finished.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    finished.output = QString::fromUtf8(process.readAll());
    return finished;
}

// A file that cannot be opened reads as empty. This lets a test poll the settings file before the
// program has created it.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the project with the program's own document class, so the started program gets a file in
// its real format.
QString SavedProject(const QString& path)
{
    CVELK_Dokument document;
    document.GetProjekt()->SetBezeichnungText("Installiert");
    EXPECT_TRUE(document.OnSaveDocument(CString(path)));
    return path;
}

// Settings, data and temporary files of a started program, each in a fresh folder.
struct UserFolders
{
    // Removed with all its contents when the object is destroyed, so the object has to live longer
    // than the program started with its folders.
    QTemporaryDir root{TestEnvironment::TemporaryRoot() + "/user-XXXXXX"};
    QString Path(const QString& name) const { return root.path() + "/" + name; }
    QProcessEnvironment Environment() const
    {
        // Starts from the environment of the test itself and replaces only what leads to user
        // folders and the display; search paths and the like stay as they are.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"config", "data", "runtime", "tmp"})
            QDir().mkpath(Path(name));
        // The XDG rules want the runtime folder to be accessible to its owner alone.
        QFile::setPermissions(Path("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert("XDG_CONFIG_HOME", Path("config"));
        environment.insert("XDG_DATA_HOME", Path("data"));
        environment.insert("XDG_RUNTIME_DIR", Path("runtime"));
        environment.insert("TMPDIR", Path("tmp"));
        // With this platform plugin Qt creates windows without any display server.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        return environment;
    }
};

} // namespace

// "cmake --install" puts the program, the bridge, the libraries with a run path relative to themselves,
// the data files and the desktop's files in place; the installed program finds its data, opens a project,
// and on SIGTERM ends as after "Beenden": exit code 0, settings written, its temporary folder gone, the
// project file as it was.
TEST(InstalledProgramTest, TheInstalledTreeStartsOpensAProjectAndEndsInOrderOnSigterm)
{
    QTemporaryDir destination(TestEnvironment::TemporaryRoot() + "/install-XXXXXX");
    QProcessEnvironment installEnvironment = QProcessEnvironment::systemEnvironment();
    // DESTDIR is put in front of the prefix: the tree is installed for "/usr" but lands in the
    // "usr" folder below the temporary one, so no rights on the system folders are needed.
    installEnvironment.insert("DESTDIR", destination.path());
    const Finished install = RunTool(
        VELK_TEST_CMAKE, {"--install", VELK_TEST_BUILD_FOLDER, "--prefix", "/usr"}, installEnvironment);
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();

    const QString usr = destination.path() + "/usr";
    const QString folder = usr + "/lib/velk/";
    for (const QString& file :
         {folder + "velk", folder + "VelkTwain32", folder + "libvelk_app.so", folder + "libvelk_platform.so",
          folder + "std_config.json", folder + "index.html", folder + "empty.pdf", folder + "empty.htm",
          usr + "/share/applications/velk.desktop", usr + "/share/icons/hicolor/scalable/apps/velk.svg",
          usr + "/share/mime/packages/velk.xml"})
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    // symLinkTarget resolves the link to an absolute path. The link must lead to the program
    // inside this tree, which a link to "/usr/lib/velk/velk" would not do.
    EXPECT_EQ(QFileInfo(usr + "/bin/velk").symLinkTarget(), QFileInfo(folder + "velk").absoluteFilePath());
    EXPECT_FALSE(QFileInfo::exists(folder + "libvelk_testsupport.a"));

    const Finished dynamic = RunTool("readelf", {"-d", folder + "velk"});
    // The loader replaces $ORIGIN with the folder of the program, so the libraries are found
    // wherever the tree lies. The brackets make sure that the run path holds nothing else.
    EXPECT_TRUE(dynamic.output.contains("[$ORIGIN]")) << dynamic.output.toStdString();
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate is missing (scripts/setup.sh installs it)";
    const Finished validation = RunTool(validator, {usr + "/share/applications/velk.desktop"});
    EXPECT_EQ(validation.exitCode, 0) << validation.output.toStdString();
    // The validator can print warnings and still return 0, hence the check for empty output as
    // well.
    EXPECT_TRUE(validation.output.trimmed().isEmpty()) << validation.output.toStdString();

    UserFolders user;
    const QString project = SavedProject(user.Path("installiert.vkp"));
    // Kept to show at the end that opening and closing the project did not write to its file.
    const QByteArray before = Bytes(project);
    QProcess velk;
    velk.setProcessEnvironment(user.Environment());
    velk.setProcessChannelMode(QProcess::MergedChannels);
    velk.start(usr + "/bin/velk", {project});
    ASSERT_TRUE(velk.waitForStarted(30000));
    const QString settings = user.Path("config/velk/registry.json");
    // The delayed start-up records the opened project as the most recent one.
    const bool opened = QTest::qWaitFor(
        [&] { return Bytes(settings).contains("installiert.vkp") || velk.state() == QProcess::NotRunning; },
        120000);
    ASSERT_TRUE(opened && velk.state() == QProcess::Running) << velk.readAll().toStdString();
    ::kill(static_cast<pid_t>(velk.processId()), SIGTERM);
    ASSERT_TRUE(velk.waitForFinished(60000));
    EXPECT_EQ(velk.exitStatus(), QProcess::NormalExit) << velk.readAll().toStdString();
    EXPECT_EQ(velk.exitCode(), 0);
    EXPECT_TRUE(Bytes(settings).contains("ProjektTreeSizeX"));
    // TMPDIR pointed the program to this folder, so a temporary folder it had not removed would be
    // found here.
    EXPECT_TRUE(QDir(user.Path("tmp")).entryList({"velk-*"}, QDir::Dirs).isEmpty());
    EXPECT_EQ(Bytes(project), before);
}

// The package holds what the install holds and depends on what the program needs at run time only.
TEST(InstalledProgramTest, ThePackageHoldsTheProgramAndDependsOnRunTimePackagesOnly)
{
    QTemporaryDir output(TestEnvironment::TemporaryRoot() + "/package-XXXXXX");
    // "-B" puts the package and its working files into the temporary folder instead of the build
    // folder.
    const Finished package = RunTool(VELK_TEST_CPACK, {"-G", "DEB", "--config",
                                                       QString(VELK_TEST_BUILD_FOLDER) + "/CPackConfig.cmake",
                                                       "-B", output.path()});
    ASSERT_EQ(package.exitCode, 0) << package.output.toStdString();
    // The version is joined into the pattern by the compiler; the star stands for the
    // architecture, which depends on the machine.
    const QStringList debs = QDir(output.path()).entryList({"velk_" VELK_VERSION_TEXT "_*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << package.output.toStdString();
    const QString deb = output.path() + "/" + debs.first();

    const Finished info = RunTool("dpkg-deb", {"--info", deb});
    ASSERT_EQ(info.exitCode, 0) << info.output.toStdString();
    // dpkg-deb indents the control fields, so the line is trimmed before it is compared. If there
    // is no such line the text stays empty, and the check for needed packages below fails.
    QString depends;
    for (const QString& line : info.output.split('\n'))
        if (line.trimmed().startsWith("Depends:"))
            depends = line;
    for (const char* needed :
         {"libqt6widgets6", "libtinyxml2.6.2v5", "libsane1", "tesseract-ocr-deu", "xdg-utils"})
        EXPECT_TRUE(depends.contains(needed)) << needed << " in " << depends.toStdString();
    // These are searched as parts of the whole line, so "-dev" finds any development package
    // whatever its library is called.
    for (const char* buildTool : {"-dev", "g++", "cmake", "gtest", "benchmark", "img2pdf", "qpdf", "xvfb"})
        EXPECT_FALSE(depends.contains(buildTool)) << buildTool << " in " << depends.toStdString();
    EXPECT_TRUE(info.output.contains("Recommends:") && info.output.contains("libreoffice"))
        << info.output.toStdString();

    const Finished contents = RunTool("dpkg-deb", {"--contents", deb});
    // The listing shows paths with a leading "./" and a link as "name -> target". The target is
    // relative here, so the link also holds when the package is unpacked elsewhere.
    for (const char* file :
         {"./usr/bin/velk -> ../lib/velk/velk", "./usr/lib/velk/velk", "./usr/lib/velk/VelkTwain32",
          "./usr/lib/velk/libvelk_app.so", "./usr/lib/velk/std_config.json", "./usr/lib/velk/index.html",
          "./usr/lib/velk/empty.pdf", "./usr/share/applications/velk.desktop",
          "./usr/share/icons/hicolor/scalable/apps/velk.svg", "./usr/share/mime/packages/velk.xml"})
        EXPECT_TRUE(contents.output.contains(file)) << file;
    EXPECT_FALSE(contents.output.contains("test_")) << "no test program in the package";
}

// "--help" and "--version" answer without a display and without opening a window.
TEST(InstalledProgramTest, HelpAndVersionAnswerWithoutADisplay)
{
    UserFolders user;
    QProcessEnvironment environment = user.Environment();
    // QT_QPA_PLATFORM has to go too: Environment() sets it to "offscreen", and with that a program
    // that creates its windows first would get through unnoticed.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    const Finished help = RunTool(VELK_TEST_PROGRAM, {"--help"}, environment);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* text : {"Aufruf: velk [Projektdatei] [Schalter]", "-LOG", "-NOUPDATE", "-Dokusize",
                             "/NOWEBVIEWER", "-Test", "--version"})
        EXPECT_TRUE(help.output.contains(QString::fromUtf8(text))) << text << "\n"
                                                                   << help.output.toStdString();
    const Finished version = RunTool(VELK_TEST_PROGRAM, {"--version"}, environment);
    EXPECT_EQ(version.exitCode, 0);
    // Compared as a whole and with error output merged in, so a single warning from Qt would fail
    // the check as well.
    EXPECT_EQ(version.output, "Velk " VELK_VERSION_TEXT "\n");
    // Both runs used the same user folders, so one look after the second covers them both.
    EXPECT_FALSE(QFileInfo::exists(user.Path("config/velk/registry.json"))) << "no start-up ran";
}
