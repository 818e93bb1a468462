/*
 * Runs the factory's windows on a real screen and judges them by the pixels shown there. The
 * factory tests cover the choice of implementation and the getters after a window was deleted
 * elsewhere. The parameterized test then puts the same red frame through both windows and expects
 * the same placement from each. Painting is asynchronous, so its checks poll the screen instead of
 * reading it once.
 */
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Ogl/OglManager.h>
#include <Korvel/Rv/Module/Editing/UI/VideoRendererFactory.h>
#include <Korvel/Testing/LogCapture.h>
#include <Korvel/Util/ImageUtils.h>
#include <Lumetra/Testing/ScreenPixels.h>

#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>


using Korvel::Rv::Module::Editing::UI::IVideoPlaybackWindow;
using Korvel::Rv::Module::Editing::UI::VideoRendererFactory;

namespace
{
const QRgb RED = qRgb(255, 0, 0);
const QRgb GREEN = qRgb(0, 255, 0);
const QRgb BLACK = qRgb(0, 0, 0);

// The QPainter window declares no Q_OBJECT, so its meta-object is that of its base and the name
// reads "QWindow". The OpenGL window reports its own name, which is enough to tell the two apart.
const char* ClassOf(const IVideoPlaybackWindow& window)
{
    return window.GetWindow()->metaObject()->className();
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> RedFrame(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return Korvel::Util::ImageUtils::ImageToFrame(image, Korvel::Core::CoreManager::Instance().GetDataVideoFFFactory());
}

// A 400x300 view with the factory's window in it, on screen.
class ShownWindow
{
public:
    // The container takes ownership of the QWindow, while the holder keeps only a guarded pointer
    // to it. The holder is declared after the host and so destroyed first: it hides the window and
    // schedules its deletion, then the host takes the container and the window down with it.
    explicit ShownWindow(VideoRendererFactory::VideoRendererImpl impl)
    {
        host.setGeometry(50, 50, 400, 300);
        window = VideoRendererFactory().CreateVideoPlaybackWindow(&host, impl);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        container = QWidget::createWindowContainer(window->GetWindow());
        layout->addWidget(container);
        host.show();
    }

    // Host and embedded window are exposed separately, and the QPainter window paints nothing
    // until its own exposure.
    bool Exposed() { return QTest::qWaitForWindowExposed(&host) && QTest::qWaitForWindowExposed(window->GetWindow()); }

    // Whether the view shows `inside` over `rect` (in view coordinates) and `outside` just around it.
    bool ShowsPicture(const QRect& rect, QRgb inside, QRgb outside)
    {
        const QPoint origin = container->mapToGlobal(QPoint(0, 0));
        // Keeps the sampled corners clear of the smoothed edge. For a picture at (0, 50) of
        // 400x200, whose last pixel is (399, 249), the corners sampled are (2, 52) and (396, 246).
        const QRect inner = rect.adjusted(2, 2, -3, -3);
        const QPoint insidePoints[] = {inner.center(), inner.topLeft(), inner.bottomRight()};
        // One point beyond the middle of each side, three pixels off. Those that fall outside the
        // 400x300 view are skipped below, so a picture that fills the view is judged by its inside
        // alone.
        const QPoint outsidePoints[] = {QPoint(rect.center().x(), rect.top() - 3), QPoint(rect.center().x(), rect.bottom() + 3),
                                        QPoint(rect.left() - 3, rect.center().y()), QPoint(rect.right() + 3, rect.center().y())};
        // qWaitFor runs the event loop between tries, which lets the posted paints happen; the
        // picture has three seconds to appear.
        return QTest::qWaitFor(
            [&] {
                for (const QPoint& p : insidePoints)
                    if (!Lumetra::Testing::NearColour(Lumetra::Testing::ShownAt(origin + p), inside, 8))
                        return false;
                for (const QPoint& p : outsidePoints)
                    if (QRect(0, 0, 400, 300).contains(p)
                        && !Lumetra::Testing::NearColour(Lumetra::Testing::ShownAt(origin + p), outside, 8))
                        return false;
                return true;
            },
            3000);
    }

    QWidget host;
    QWidget* container = nullptr;
    std::unique_ptr<IVideoPlaybackWindow> window;
};
}

TEST(PlaybackWindowFactoryTest, AutomaticChoiceFollowsTheOpenglVersion)
{
    // The factory logs its choice at verbosity 30, and the counts below need those lines.
    FLAGS_v = 30;
    Korvel::Testing::LogCapture log;
    QWidget parent;
    // The first part needs the shared OpenGL manager untouched: had an earlier test left it
    // initialized, AUTO could choose the other window.
    ASSERT_FALSE(Korvel::Ogl::OglManager::GetInstance().IsInitialized());
    const auto uninitialised = VideoRendererFactory().CreateVideoPlaybackWindow(&parent, VideoRendererFactory::AUTO);
    EXPECT_STREQ(ClassOf(*uninitialised), "QWindow") << "the software window";
    EXPECT_EQ(log.Count("Using impl = VideoRendererImpl::QPAINTER"), 1);

    // A value outside the enumeration must still give a usable window, the software one.
    const auto unknown = VideoRendererFactory().CreateVideoPlaybackWindow(
        &parent, static_cast<VideoRendererFactory::VideoRendererImpl>(7));
    EXPECT_STREQ(ClassOf(*unknown), "QWindow");
    EXPECT_EQ(log.Count("Using impl = Unknown"), 1);

    auto& ogl = Korvel::Ogl::OglManager::GetInstance();
    ogl.Initialize(nullptr);
    if (!ogl.IsInitialized() || ogl.GetOglVersion() < 3)
        GTEST_SKIP() << "no OpenGL 3 on this X server";
    const auto automatic = VideoRendererFactory().CreateVideoPlaybackWindow(&parent, VideoRendererFactory::AUTO);
    EXPECT_STREQ(ClassOf(*automatic), "Korvel::Player::VideoPlaybackOpenglWindow");
    EXPECT_EQ(log.Count("Using impl = VideoRendererImpl::OGL_QT"), 1);
    ogl.Deinitialize();
}

TEST(PlaybackWindowFactoryTest, AWindowDeletedElsewhereLeavesEmptyGetters)
{
    QWidget parent;
    for (const auto impl : {VideoRendererFactory::QPAINTER, VideoRendererFactory::OGL_QT})
    {
        auto window = VideoRendererFactory().CreateVideoPlaybackWindow(&parent, impl);
        ASSERT_TRUE(window->GetWindow());
        EXPECT_TRUE(window->GetRenderer());
        EXPECT_TRUE(window->GetControl());
        // Deleting the window directly stands for Qt deleting it along with a parent; the holder's
        // guarded pointer turns null by itself.
        delete window->GetWindow();
        EXPECT_FALSE(window->GetWindow());
        EXPECT_FALSE(window->GetRenderer());
        EXPECT_FALSE(window->GetControl());
        window.reset(); // leaves the deleted window alone
    }
}

class PlaybackWindowTest : public ::testing::TestWithParam<VideoRendererFactory::VideoRendererImpl>
{
};

// Both implementations are named outright, without AUTO, so the choice does not depend on the
// machine's OpenGL version.
INSTANTIATE_TEST_SUITE_P(BothWindows, PlaybackWindowTest,
                         ::testing::Values(VideoRendererFactory::QPAINTER, VideoRendererFactory::OGL_QT));

TEST_P(PlaybackWindowTest, PlacesTheFrameByModeOnTheBackgroundColour)
{
    ShownWindow shown(GetParam());
    ASSERT_TRUE(shown.Exposed());
    const auto control = shown.window->GetControl();
    const auto renderer = shown.window->GetRenderer();
    EXPECT_TRUE(shown.ShowsPicture(QRect(100, 100, 200, 100), BLACK, BLACK)) << "before any frame: background only";

    control->SetBackgroundColor(0, 255, 0);
    renderer->DisplayImage(RedFrame(100, 50));
    const struct
    {
        const char* name;
        Korvel::Player::ViewResizeMode mode;
        Korvel::Player::AspectRatioMode aspect;
        QRect picture;
    } cases[] = {
        {"fitted", Korvel::Player::VIEW_RESIZE_FIT, Korvel::Player::ASPECT_RATIO_ORIGINAL, QRect(0, 50, 400, 200)},
        {"own size", Korvel::Player::VIEW_RESIZE_ORIGINAL, Korvel::Player::ASPECT_RATIO_ORIGINAL, QRect(150, 125, 100, 50)},
        {"double size", Korvel::Player::VIEW_RESIZE_DOUBLE, Korvel::Player::ASPECT_RATIO_ORIGINAL, QRect(100, 100, 200, 100)},
        {"own size at 4:3", Korvel::Player::VIEW_RESIZE_ORIGINAL, Korvel::Player::ASPECT_RATIO_4_3, QRect(150, 113, 100, 75)},
        {"filled", Korvel::Player::VIEW_RESIZE_FILL, Korvel::Player::ASPECT_RATIO_ORIGINAL, QRect(0, 0, 400, 300)},
    };
    // The frame was sent once, before the loop, so each case also proves that a change of mode
    // alone repaints the stored picture.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        control->SetResizeMode(c.mode);
        control->SetAspectRatio(c.aspect);
        EXPECT_TRUE(shown.ShowsPicture(c.picture, RED, GREEN));
    }

    // An empty frame clears the picture; a frame without size shows the background only.
    renderer->DisplayImage(nullptr);
    EXPECT_TRUE(shown.ShowsPicture(QRect(100, 100, 200, 100), GREEN, GREEN));
}
