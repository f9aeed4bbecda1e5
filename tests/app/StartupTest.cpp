// The program's start: its command line, the window in the language chosen there, a data file
// named there, Qt's own texts in the window's language, and the chart's background.
#include "LoggerWindow.h"
#include "app/ChartView.h"
#include "app/CommandLine.h"
#include "app/QtTranslation.h"
#include "chart/ChartWidget.h"
#include "platform/Dialogs.h"
#include "velkor/Version.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace velkor {
namespace {

using Action = CommandLine::Action;
constexpr Language Pl = Language::Polish;
constexpr Language En = Language::English;

struct LineCase {
    QStringList arguments; // after the program's name
    Language defaultLanguage;
    Action action;
    Language language;
    QString dataFile;
    std::vector<QString> printed; // each found in the output
};

TEST(CommandLine, ReadsOptionsLanguageAndDataFile) {
    const QString version = QStringLiteral("velkor " VELKOR_VERSION "\n");
    const std::vector<LineCase> cases = {
        {{}, Pl, Action::Run, Pl, {}, {}},
        {{}, En, Action::Run, En, {}, {}},
        {{"--lang", "en"}, Pl, Action::Run, En, {}, {}},
        {{"--lang=pl"}, En, Action::Run, Pl, {}, {}},
        {{"pomiary.txt", "--lang", "en"}, Pl, Action::Run, En, "pomiary.txt", {}},
        {{"--", "--lang"}, Pl, Action::Run, Pl, "--lang", {}},
        {{"--version"}, Pl, Action::Version, Pl, {}, {version}},
        {{"-v", "--lang", "en"}, Pl, Action::Version, En, {}, {version}},
        {{"-h"},
         Pl,
         Action::Help,
         Pl,
         {},
         {"Użycie: velkor [opcje] [plik]", "--lang <język>", "a bez nich pl", "„Odczytaj z pliku”",
          "velkor --report PLIK|--archive-logger ID -o RAPORT.pdf", "--alarm <reguła>"}},
        {{"--help", "--lang", "en"},
         Pl,
         Action::Help,
         En,
         {},
         {"Usage: velkor [options] [file]", "--lang <language>", "pl without them",
          "velkor --report FILE|--archive-logger ID -o OUT.pdf", "--alarm <rule>"}},
        {{"--help"}, En, Action::Help, En, {}, {"Usage: velkor", "pl without them", "-style"}},
        {{"--bogus"}, Pl, Action::Fail, Pl, {}, {"velkor: nieznana opcja „--bogus”.\n"}},
        {{"--lang", "en", "-x"}, Pl, Action::Fail, En, {}, {"velkor: unknown option '-x'.\n"}},
        {{"--lang", "de"}, Pl, Action::Fail, Pl, {}, {"„de”", "velkor --help"}},
        {{"--lang", "de"}, En, Action::Fail, En, {}, {"unknown language 'de'"}},
        {{"--lang"}, En, Action::Fail, En, {}, {"--lang needs a language"}},
        {{"--lang", "en", "--lang", "pl"}, En, Action::Run, Pl, {}, {}},
        {{"--lang", "en", "--lang", "xx"}, Pl, Action::Fail, En, {}, {"unknown language 'xx'"}},
        {{"-style"}, Pl, Action::Fail, Pl, {}, {"po „-style” brak wartości."}},
        {{"a.txt", "b.txt"}, Pl, Action::Fail, Pl, {}, {"jeden plik"}},
    };
    for (const LineCase& c : cases) {
        const QStringList arguments = QStringList{QStringLiteral("velkor")} + c.arguments;
        SCOPED_TRACE(arguments.join(' ').toStdString());
        // The build's default is Polish; the environment's language comes as defaultLanguage.
        const CommandLine line = ParseCommandLine(arguments, c.defaultLanguage, Pl);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.language, c.language);
        EXPECT_EQ(line.dataFile, c.dataFile);
        for (const QString& text : c.printed)
            EXPECT_TRUE(line.output.contains(text)) << line.output.toStdString();
        if (c.printed.empty()) {
            EXPECT_TRUE(line.output.isEmpty());
        }
    }
}

// Qt's options are taken with their values, so the data file after them is still found.
TEST(CommandLine, LetsQtsOptionsThrough) {
    const struct {
        QStringList arguments;
        QString dataFile, platform, display;
    } cases[] = {
        {{"-style", "Fusion", "a.txt"}, "a.txt", {}, {}},
        {{"-style=Fusion", "a.txt"}, "a.txt", {}, {}},
        {{"--stylesheet", "x.qss", "-reverse", "a.txt"}, "a.txt", {}, {}},
        {{"-platform", "offscreen", "-widgetcount"}, {}, "offscreen", {}},
        {{"-display", ":7", "-geometry", "900x700", "-title", "T", "a.txt"}, "a.txt", {}, ":7"},
        {{"a.txt", "-platform", "xcb:nograb", "-qwindowtitle", "T", "-name", "n"},
         "a.txt",
         "xcb:nograb",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = ParseCommandLine(QStringList{"velkor"} + c.arguments, Pl, Pl);
        EXPECT_EQ(line.action, Action::Run) << line.output.toStdString();
        EXPECT_EQ(line.dataFile, c.dataFile);
        EXPECT_EQ(line.platform, c.platform);
        EXPECT_EQ(line.display, c.display);
    }
}

TEST(CommandLine, LanguageOfTheLocale) {
    const struct {
        const char* locale;
        Language polishBuild, englishBuild;
    } cases[] = {
        {"pl_PL.UTF-8", Pl, Pl}, {"pl", Pl, Pl},
        {"pl_PL@euro", Pl, Pl},  {"en_US.UTF-8", En, En},
        {"de_DE.UTF-8", En, En}, {"plt_XX", En, En},
        {"C", Pl, En},           {"C.UTF-8", Pl, En},
        {"POSIX", Pl, En},       {"", Pl, En},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageOfLocale(c.locale, Pl), c.polishBuild) << c.locale;
        EXPECT_EQ(LanguageOfLocale(c.locale, En), c.englishBuild) << c.locale;
    }
}

// LC_ALL before LC_MESSAGES before LANG; an empty one counts as not set.
TEST(CommandLine, LanguageOfTheEnvironment) {
    const struct {
        const char *lcAll, *lcMessages, *lang;
        Language language;
    } cases[] = {
        {nullptr, nullptr, "en_GB.UTF-8", En}, {nullptr, "pl_PL", "en_GB", Pl},
        {"en_US", "pl_PL", "pl_PL", En},       {"", "", "pl_PL.UTF-8", Pl},
        {"C", nullptr, "en_GB", Pl},           {nullptr, nullptr, nullptr, Pl},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    QByteArray saved[3];
    for (int i = 0; i < 3; ++i)
        saved[i] = qgetenv(names[i]);
    for (const auto& c : cases) {
        const char* values[] = {c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 3; ++i)
            values[i] ? qputenv(names[i], values[i]) : qunsetenv(names[i]);
        EXPECT_EQ(EnvironmentLanguage(Pl), c.language)
            << (c.lcAll ? c.lcAll : "-") << ' ' << (c.lcMessages ? c.lcMessages : "-") << ' '
            << (c.lang ? c.lang : "-");
    }
    for (int i = 0; i < 3; ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
}

TEST(CommandLine, TheNoDisplayLineSaysHowToRunOnAVirtualDisplay) {
    for (Language language : {Pl, En}) {
        for (const QString& tried : {QString(), QStringLiteral("DISPLAY=:99")}) {
            const QString message = NoDisplayMessage(language, tried);
            EXPECT_FALSE(message.contains('\n'));
            EXPECT_TRUE(message.startsWith("velkor: "));
            EXPECT_TRUE(message.contains("DISPLAY"));
            EXPECT_TRUE(message.contains("xvfb-run velkor"));
            EXPECT_TRUE(message.contains(tried));
        }
    }
    EXPECT_NE(NoDisplayMessage(Pl), NoDisplayMessage(En));
    EXPECT_NE(NoDisplayMessage(Pl), NoDisplayMessage(Pl, "DISPLAY=:99"));
}

// --archive is kept in velkor.conf for the next start and for velkor-cli, a server's URL
// without its password (libpq finds that in ~/.pgpass); this run uses it as given.
TEST(CommandLine, KeepsTheArchiveWithoutItsPassword) {
    QTemporaryDir home;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    const QString given = "postgresql://velkor:s3cret@db.example/velkor?sslmode=require";
    EXPECT_EQ(ArchiveLocation(given), given);
    EXPECT_EQ(ArchiveLocation({}), "postgresql://velkor@db.example/velkor?sslmode=require");
    QFile conf(home.path() + "/velkor/velkor.conf");
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_FALSE(conf.readAll().contains("s3cret"));
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

// The window is built in the language the command line chose, whatever the build's default.
class StartWindow : public velkor::testing::LoggerWindow {};

TEST_F(StartWindow, IsBuiltInTheLanguageOfTheCommandLine) {
    const struct {
        const char* lang;
        const char* button6;
    } cases[] = {{"en", "Read from file"}, {"pl", "Odczytaj z pliku"}};
    for (const auto& c : cases) {
        const CommandLine line =
            ParseCommandLine({"velkor", "--lang", c.lang}, c.lang[0] == 'e' ? Pl : En, Pl);
        MainWindow& w = Open(line.language);
        EXPECT_EQ(w.ControlText(Control::Button6), QString::fromUtf8(c.button6)) << c.lang;
    }
}

// A data file named on the command line goes through the handler of Odczytaj z pliku, its
// open dialog answered at once: the window ends as after loading the file with the button.
TEST_F(StartWindow, LoadsTheDataFileOfTheCommandLineAsTheButtonDoes) {
    QTemporaryDir folder;
    const QString file = folder.filePath("pomiary.txt");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("1\t2024-01-01 00:00:00\t+021.5\t45.3\r\n"
              "2\t2024-01-01 00:10:00\t-000.1\t0.5\r\n"
              "3\t2024-01-01 00:20:00\t 000.0\t100.0\r\n");
    out.close();

    MainWindow& byButton = Open();
    dialogs.chosenFile = file;
    Click(Control::Button6);
    ASSERT_TRUE(dialogs.errors.empty());
    const std::vector<bool> enabledByButton = EnabledStates();

    velkor::testing::TestServices startServices;
    QtDialogs startDialogs(nullptr);
    MainWindow atStart(startDialogs, startServices.services, Pl);
    startDialogs.answerNextOpenFile(file);
    atStart.RunGuarded([&atStart] { atStart.Button6Click(); });

    EXPECT_EQ(startServices.dataFile.DataFileName, services.dataFile.DataFileName);
    for (std::size_t s : {0u, 1u}) {
        const chart::LineSeries& expected = byButton.Chart1().Chart().Series(s);
        const chart::LineSeries& loaded = atStart.Chart1().Chart().Series(s);
        ASSERT_EQ(loaded.Count(), expected.Count());
        ASSERT_GT(loaded.Count(), 0u);
        for (std::size_t i = 0; i < loaded.Count(); ++i) {
            EXPECT_EQ(loaded.XValue(i), expected.XValue(i));
            EXPECT_EQ(loaded.YValue(i), expected.YValue(i));
        }
    }
    std::vector<bool> enabledAtStart;
    for (const ControlLayout& layout : ControlLayouts())
        enabledAtStart.push_back(atStart.IsControlEnabled(layout.control));
    EXPECT_EQ(enabledAtStart, enabledByButton);
}

// The texts of Qt's standard buttons, as the message and file dialogs show them.
QString StandardText(QDialogButtonBox::StandardButton which) {
    QDialogButtonBox box(which);
    return box.button(which)->text();
}

TEST(QtTexts, FollowTheWindowsLanguage) {
    const struct {
        Language language;
        const char *cancel, *save, *yes, *no;
    } cases[] = {{En, "Cancel", "Save", "&Yes", "&No"}, {Pl, "Anuluj", "Zapisz", "&Tak", "&Nie"}};
    for (const auto& c : cases) {
        const QtTranslation translation(c.language);
        ASSERT_TRUE(translation.Loaded());
        EXPECT_EQ(StandardText(QDialogButtonBox::Cancel), QString::fromUtf8(c.cancel));
        EXPECT_EQ(StandardText(QDialogButtonBox::Save), QString::fromUtf8(c.save));
        EXPECT_EQ(StandardText(QDialogButtonBox::Yes), QString::fromUtf8(c.yes));
        EXPECT_EQ(StandardText(QDialogButtonBox::No), QString::fromUtf8(c.no));
    }
}

// The chart's background is the button face of the palette, not a fixed grey.
TEST(ChartBackground, IsThePalettesButtonColour) {
    for (const QColor face : {QColor(12, 34, 56), QColor(250, 240, 230)}) {
        QWidget parent;
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Button, face);
        parent.setPalette(palette);
        chart::ChartWidget* chart = CreateChartView(&parent, Pl);
        EXPECT_EQ(chart::ToQColor(chart->Chart().BackColor()), face);
    }
}

} // namespace
} // namespace velkor
