/*
 * Holds the fixed table of slides and moves through it with a single slide item, whose texts and
 * picture are replaced at each step. Clicks in the slide item arrive as signals, OnNext() and
 * OnPrevious() turn them into navigation signals of SlidesManager, and UpdateSlide() then fills
 * the item from the table. The index of the current slide is the shared state, and it is also the
 * id sent with the signals. The close button, the Escape key and the closing of the canvas all end
 * in the same CloseRequested signal. Nothing here ends the show; that is left to whoever listens.
 */
#include "Tutorials/Onboarding/UI/SlidesManager.h"

#include "Tutorials/Onboarding/UI/SlideGraphicsItem.h"

#include "UtilUI/DisposeOf.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QKeyEvent>

#include <functional>
#include <vector>

namespace Korvel::Rv::Service::Tutorial
{
namespace
{
using TextProvider = std::function<QString()>;

// An empty provider hides its label or button. The first slide, for example, has no counter and no
// previous button.
struct SlideInfo
{
    QString styleHint;
    TextProvider header;
    TextProvider description;
    TextProvider counter;
    TextProvider previous;
    TextProvider next;
    TextProvider sidebarImage;
};

// The lookup happens when the provider is called, not when it is made. SLIDES is built during
// static initialisation, before a translator can be installed, and a late lookup also follows a
// change of language. Only the pointer is captured, so the text must outlive the provider, as a
// string literal does.
TextProvider Translated(const char* text)
{
    return [text] { return QCoreApplication::translate("Onboarding", text); };
}

// For picture names, which go into a style property and must be the same in every language.
TextProvider Untranslated(const char* text)
{
    return [text] { return QString::fromLatin1(text); };
}

// Each text is marked where it stands, so that the catalogue tool collects it.
const std::vector<SlideInfo> SLIDES = {
    {QStringLiteral("Welcome"), Translated(QT_TRANSLATE_NOOP("Onboarding", "Hello there!")),
     Translated(QT_TRANSLATE_NOOP("Onboarding", "We want everything to work out for you. Learn all the program's "
                                                "features using our short tips.")),
     {}, {}, Translated(QT_TRANSLATE_NOOP("Onboarding", "Let's Go")), Untranslated("sidebar_default")},
    {QStringLiteral("Sidebar"), Translated(QT_TRANSLATE_NOOP("Onboarding", "Control Panel")),
     Translated(QT_TRANSLATE_NOOP("Onboarding", "The compact sidebar contains everything you need to work with the "
                                                "program. Pin the panel to any side of your screen.")),
     Translated(QT_TRANSLATE_NOOP("Onboarding", "1/4")), {}, Translated(QT_TRANSLATE_NOOP("Onboarding", "Next")),
     Untranslated("sidebar_all")},
    {QStringLiteral("Screenshot"), Translated(QT_TRANSLATE_NOOP("Onboarding", "Screenshot")),
     Translated(QT_TRANSLATE_NOOP("Onboarding",
                                  "Take a screenshot, edit it and send it to your colleagues and friends.")),
     Translated(QT_TRANSLATE_NOOP("Onboarding", "2/4")), Translated(QT_TRANSLATE_NOOP("Onboarding", "Previous")),
     Translated(QT_TRANSLATE_NOOP("Onboarding", "Next")), Untranslated("sidebar_screenshot")},
    {QStringLiteral("Record"), Translated(QT_TRANSLATE_NOOP("Onboarding", "Screen Recording")),
     Translated(QT_TRANSLATE_NOOP("Onboarding", "Record what's happening on your computer screen.")),
     Translated(QT_TRANSLATE_NOOP("Onboarding", "3/4")), Translated(QT_TRANSLATE_NOOP("Onboarding", "Previous")),
     Translated(QT_TRANSLATE_NOOP("Onboarding", "Next")), Untranslated("sidebar_video")},
    {QStringLiteral("Plus"), Translated(QT_TRANSLATE_NOOP("Onboarding", "Widget Management")),
     Translated(QT_TRANSLATE_NOOP("Onboarding", "Add your most used program features to the control panel.")),
     Translated(QT_TRANSLATE_NOOP("Onboarding", "4/4")), Translated(QT_TRANSLATE_NOOP("Onboarding", "Start Again")),
     Translated(QT_TRANSLATE_NOOP("Onboarding", "Got It")), Untranslated("sidebar_add")},
};
}

// A QObject so that it can be installed as the scene's event filter.
class SlidesManager::Impl : public QObject
{
public:
    Impl(SlidesManager& owner, const std::shared_ptr<DesktopCanvas::IDesktopView>& canvas)
        : owner(owner)
        , canvas(canvas)
        , scene(new QGraphicsScene())
        , slideItem(new SlideGraphicsItem())
    {
        // The scene takes ownership of the item, so the destructor disposes of the scene alone.
        scene->addItem(slideItem);
        scene->installEventFilter(this);
        scene->setBackgroundBrush(QBrush(slideItem->GetBackgroundColor(), Qt::SolidPattern));
        slideItem->UpdatePosition();
    }

    ~Impl() override { Korvel::Rv::UI::Util::DisposeOf(scene); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == scene && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        {
            // Escape acts like the close button and is consumed here, so the scene does not handle
            // it as well.
            emit owner.CloseRequested(current);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

    // The index is not checked and must be below SLIDES.size(). The callers see to that: they pass
    // 0, step forward only from before the last slide and step back only from above 0. SlideShowed
    // goes out before the current index and the texts change.
    void UpdateSlide(std::size_t index)
    {
        emit owner.SlideShowed(index);
        current = index;
        const SlideInfo& slide = SLIDES[index];
        slideItem->SetStyleHint(slide.styleHint);
        slideItem->SetHeaderText(slide.header);
        slideItem->SetDescriptionText(slide.description);
        slideItem->SetCounterText(slide.counter);
        slideItem->SetPreviousText(slide.previous);
        slideItem->SetNextText(slide.next);
        // Comes last because it also runs UpdatePosition(), which then measures the box with its
        // new texts.
        slideItem->SetSidebarImage(slide.sidebarImage);
    }

    // With five slides, a click on slide 3 emits NextSlideClicked(3) and shows slide 4. A click on
    // slide 4 emits SlideShowFinished(4) and leaves the slide as it is.
    void OnNext()
    {
        const std::size_t was = current;
        if (was >= SLIDES.size() - 1)
        {
            emit owner.SlideShowFinished(was);
            return;
        }
        emit owner.NextSlideClicked(was);
        UpdateSlide(was + 1);
    }

    // On the last slide this button restarts the show, so slide 4 leads to 0 and slide 3 leads to
    // 2. The last slide is tested first because it would also pass the test for being above 0. On
    // slide 0 nothing happens.
    void OnPrevious()
    {
        const std::size_t was = current;
        if (was >= SLIDES.size() - 1)
        {
            emit owner.RepeatSlidesClicked(was);
            UpdateSlide(0);
        }
        else if (was > 0)
        {
            emit owner.PreviousSlideClicked(was);
            UpdateSlide(was - 1);
        }
    }

    SlidesManager& owner;
    Korvel::NotNull<std::shared_ptr<DesktopCanvas::IDesktopView>> canvas;
    QGraphicsScene* scene;
    SlideGraphicsItem* slideItem;
    std::size_t current = 0;
};

SlidesManager::SlidesManager(const std::shared_ptr<DesktopCanvas::IDesktopView>& canvas)
    : QObject()
    , AbstractUser(canvas)
    , m_impl(new Impl(*this, canvas))
{
    // No one can be connected yet, so this SlideShowed is not heard. Reset() sends it again for
    // listeners added later.
    m_impl->UpdateSlide(0);
    SlideGraphicsItem* item = m_impl->slideItem;
    // The index is read when the click comes, so the signal carries the slide then on display.
    connect(item, &SlideGraphicsItem::CloseRequested, this, [this] { emit CloseRequested(m_impl->current); });
    connect(item, &SlideGraphicsItem::NextRequested, this, [this] { m_impl->OnNext(); });
    connect(item, &SlideGraphicsItem::PreviousRequested, this, [this] { m_impl->OnPrevious(); });
}

SlidesManager::~SlidesManager() = default;

void SlidesManager::Activate()
{
    AbstractUser::Activate();
    // The slide is worked by its buttons, so the canvas has to take mouse events.
    GetCanvas()->SetTransparentForMouseEvents(false);
    GetCanvas()->SetStaysAboveOnTop(true);
}

QGraphicsScene* SlidesManager::GetScene()
{
    return m_impl->scene;
}

void SlidesManager::OnClosed()
{
    emit CloseRequested(m_impl->current);
}

void SlidesManager::OnGeometryChanged()
{
    m_impl->slideItem->UpdatePosition();
}

// Emits SlideShowed(0) even if slide 0 is already on display.
void SlidesManager::Reset()
{
    m_impl->UpdateSlide(0);
}

SlideGraphicsItem* SlidesManager::GetSlideItem() const
{
    return m_impl->slideItem;
}

// Valid slide ids run from 0 to one below this count, so 0 to 4 for the present table.
std::size_t SlidesManager::GetSlideCount()
{
    return SLIDES.size();
}
}
