#include "ui/ControlSync.h"
#include "support/TestSupport.h"
#include "ui/ControlFactory.h"
#include "ui/PaintedBox.h"
#include "ui/TestApplication.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace vantor {
namespace {

// Writes a one-colour picture file of the given side and gives it the given modification time.
void writePicture(const std::filesystem::path& path, QColor colour, int side, const QDateTime& modified)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

QColor middleColour(QWidget* widget)
{
    const QImage shot = widget->grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

class FacePictureReloadTest : public ::testing::TestWithParam<ControlKind>
{
protected:
    void SetUp() override
    {
        if (!test::ensureWidgetApplication()) GTEST_SKIP() << "another test made a QGuiApplication";
    }
    test::TempFolder m_folder;
};

// A face file is rewritten under the same name on every face pass; the widget must show the new
// picture, not the one it loaded before, both as a picture control and as a panel's picture.
TEST_P(FacePictureReloadTest, ARewrittenFileIsLoadedAgain)
{
    const auto path = m_folder.path() / "Seat3.jpg";
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-60);
    writePicture(path, Qt::red, 8, earlier);

    Control control;
    control.name = "FacePicture(2)";
    control.kind = GetParam();
    control.place = {0, 0, 600, 600};
    control.picture = "file:" + path.string();
    std::unique_ptr<QWidget> widget(createControlWidget(control, nullptr));
    syncControlWidget(control, widget.get(), 1.0);
    EXPECT_EQ(middleColour(widget.get()), QColor(Qt::red));

    // An unchanged file is not read again: the same picture stays.
    syncControlWidget(control, widget.get(), 1.0);
    EXPECT_EQ(middleColour(widget.get()), QColor(Qt::red));

    writePicture(path, Qt::blue, 8, earlier.addSecs(30));
    syncControlWidget(control, widget.get(), 1.0);
    EXPECT_EQ(middleColour(widget.get()), QColor(Qt::blue));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FacePictureReloadTest,
                         ::testing::Values(ControlKind::Picture, ControlKind::Panel));

} // namespace
} // namespace vantor
