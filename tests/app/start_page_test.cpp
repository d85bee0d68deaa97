/*
 * Checks the main window's start page and the info window, and runs the built program once as a
 * separate process. The start-page tests put a start metafile into the fixture's home folder
 * before Start(), so the window finds it during start-up. They then read the picture back from the
 * Image1 label as an image. The info window is built directly without the fixture, and the program
 * test sets up its own temporary folders and environment.
 */
#include "main_window_fixture.h"
#include "wmf_fixture.h"

#include "app/form_minfo.h"
#include "ui_form_minfo.h"

#include <QFile>
#include <QProcess>
#include <QSet>

namespace {

void WriteFile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QImage ShownPicture(TFormMain& form)
{
    // A label without a pixmap gives a null image, which the tests catch with isNull.
    return form.ui().Image1->pixmap().toImage();
}

int DistinctColours(const QImage& image)
{
    // Samples every fourth pixel in both directions, so a 96 by 48 image gives 24 times 12 = 288
    // samples; a blank picture yields a single colour.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

using StartPage = MainWindowTest;

TEST_F(StartPage, ShowsTheBuiltInPictureAndTheMakersAddress)
{
    auto form = Start();
    const QImage picture = ShownPicture(*form);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(DistinctColours(picture), 20) << "a drawn picture, not a blank";
    EXPECT_FALSE(form->StartPictureIsMetafile());
    EXPECT_TRUE(form->ui().LabelAdresse->text().contains("Velmor"));
    EXPECT_TRUE(form->ui().LabelMail->text().contains("@"));
    // The mail address is drawn in blue through the label's palette, not through rich text.
    EXPECT_EQ(form->ui().LabelMail->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST_F(StartPage, StartMetafileReplacesThePicture)
{
    // Any letter case finds the file, as on the system the office software runs on.
    WriteFile(home.filePath("start.WMF"),
              WmfBuilder(1000, 500, 1000).FilledRect(0, 0, 1000, 500, 0x000000FF).Bytes());
    auto form = Start();
    EXPECT_TRUE(form->StartPictureIsMetafile());
    const QImage picture = ShownPicture(*form);
    // The metafile is shown at its own size, not scaled into the built-in picture's place; pixel
    // 48,24 is its centre and lies inside the filled rectangle.
    ASSERT_EQ(picture.size(), QSize(96, 48));
    EXPECT_EQ(QColor(picture.pixel(48, 24)), QColor(255, 0, 0));
}

TEST_F(StartPage, UnreadableMetafileKeepsTheBuiltInPicture)
{
    // The bytes begin like GIF data, so the reader has to reject the file by its content.
    WriteFile(home.filePath("Start.wmf"), "GIF89a this is no metafile");
    auto form = Start();
    EXPECT_FALSE(form->StartPictureIsMetafile());
    EXPECT_GT(DistinctColours(ShownPicture(*form)), 20);
}

TEST(InfoWindow, IsCreatedHiddenAndItsAbortButtonCancels)
{
    TFormMInfo info;
    EXPECT_FALSE(info.isVisible());
    EXPECT_EQ(info.size(), QSize(284, 108));
    EXPECT_TRUE(info.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(info.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(info.ui().LabelInfo->text(), "- - - ");
    EXPECT_TRUE(info.ui().BtAbbruch->isHidden());
    EXPECT_TRUE(info.ui().Progress->isHidden());
    // click() still emits the signal on a hidden button as long as it is enabled, so the cancel
    // handler runs without the window being shown.
    info.ui().BtAbbruch->click();
    EXPECT_TRUE(info.Cancelled);
}

// The real program: an unknown switch is reported and the program ends by itself.
TEST(Program, RejectedSwitchEndsTheProgram)
{
    QTemporaryDir home;
    QTemporaryDir runtime;
    ASSERT_TRUE(home.isValid() && runtime.isValid());
    // Terms not yet accepted would end a start without a screen before the switches.
    QFile ini(home.filePath("TRANZOR.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Lines end in CR LF as the program writes them.
    ini.write("[Main]\r\nDisclaim=1\r\n");
    ini.close();
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Offscreen rendering lets the program start without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TRANZOR_HOME", home.path());
    // A private runtime folder, removed with the test, instead of the user's own.
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    program.setProcessEnvironment(env);
    // The switch is passed in lower case; the expected message spells it in upper case.
    program.start(TRANZOR_BINARY_DIR "/app/tranzor", {"/s2"});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    // A rejected switch still ends with a normal exit and code 0.
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardError().contains("Parameter /S2 nicht bekannt"));
}

} // namespace
