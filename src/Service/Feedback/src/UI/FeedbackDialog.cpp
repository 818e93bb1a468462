/*
 * Builds the form once in the constructor and afterwards only switches its parts. Impl creates the
 * widgets, Lay arranges them, and Retranslate fills in their texts, again whenever the language or
 * a line height changes. Edits and the consent box lead to UpdateSendButtonState; a choice of
 * target or rating leads to UpdateReviewOffer, which also decides whether a ticked review still
 * counts. The getters read the widgets directly, so a caller must fetch the answers while the
 * dialog still exists.
 */
#include "FeedbackDialog.h"

#include "RatingScale.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksGenerator.h"
#include "Korvel/App/ILinksOpener.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/Sharing/SharingUtil.h"
#include "Korvel/URLKeys.h"
#include "Korvel/Util/Validators.h"
#include "KorvelWidget/KFrame.h"
#include "KorvelWidget/KLabel.h"
#include "KorvelWidget/WidgetUtil.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Korvel::Rv::Service::Feedback
{
namespace
{
const int RATING_POINTS = 5;
// The button ids are also the return values of GetFeedbackType, so changing them changes what
// callers receive.
const int DEVELOPERS_ID = 1;
const int SUPPORT_ID = 2;
// Ratings from the fourth point on (index 3) offer the review.
const int LOWEST_REVIEW_INDEX = 3;

// Layouts start with margins and spacing taken from the style; zeroing them leaves all distances
// to the widgets themselves. Returns its argument so that creation and use fit in one expression.
template <class Layout>
Layout* Bare(Layout* layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The object names are a contract: the tests find the widgets by them, and style sheets can select
// by them. Renaming one breaks such lookups without a compile error.
template <class Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
}

// Holds the widgets and the state of the form. The widgets are owned by their Qt parents, not by
// this struct, which keeps plain pointers to them.
struct FeedbackDialog::Impl
{
    // Impl is no QObject, so this gives it a tr() that looks up texts in the context
    // "FeedbackDialog". The macro ends in a private section, hence the "public:" after it.
    Q_DECLARE_TR_FUNCTIONS(FeedbackDialog)

public:
    // Each widget gets its parent from a member initialised before it, for example centralFrame,
    // then leftSubFrame, then headerLabel. Members are initialised in the order of their
    // declaration, not of this list, so a parent must also be declared above its children.
    Impl(FeedbackDialog* dialog, const std::shared_ptr<App::ICustomizationManager>& customization,
         const std::shared_ptr<App::ILinksGenerator>& generator, const std::shared_ptr<App::ILinksOpener>& opener)
        : centralFrame(Named(new MFrame(dialog), "centralFrame"))
        , leftSubFrame(Named(new MFrame(centralFrame), "leftSubFrame"))
        , headerLabel(Named(new QLabel(leftSubFrame), "headerLabel"))
        , descriptionLabel(Named(new QLabel(leftSubFrame), "descriptionLabel"))
        , rightSubFrame(Named(new MFrame(centralFrame), "rightSubFrame"))
        , targetChoiceFrame(Named(new MFrame(rightSubFrame), "targetChoiceFrame"))
        , targetDescriptionLabel(Named(new QLabel(targetChoiceFrame), "targetDescriptionLabel"))
        , targetChoiceButtonGroup(Named(new QButtonGroup(targetChoiceFrame), "targetChoiceButtonGroup"))
        , developersRadioButton(Named(new QRadioButton(targetChoiceFrame), "developersRadioButton"))
        , supportRadioButton(Named(new QRadioButton(targetChoiceFrame), "supportRadioButton"))
        , emailFrame(Named(new MFrame(rightSubFrame), "emailFrame"))
        , emailLabel(Named(new QLabel(emailFrame), "emailLabel"))
        , emailLineEdit(Named(new QLineEdit(emailFrame), "emailLineEdit"))
        , messageFrame(Named(new MFrame(rightSubFrame), "messageFrame"))
        , messageLabel(Named(new QLabel(messageFrame), "messageLabel"))
        , messageTextEdit(Named(new QPlainTextEdit(messageFrame), "messageTextEdit"))
        , ratingFrame(Named(new MFrame(rightSubFrame), "ratingFrame"))
        , ratingLabel(Named(new QLabel(ratingFrame), "ratingLabel"))
        , ratingScale(Named(new RatingScale(RATING_POINTS, ratingFrame), "ratingScale"))
        , sendFrame(Named(new MFrame(rightSubFrame), "sendFrame"))
        , sendCheckBoxesFrame(Named(new MFrame(sendFrame), "sendCheckBoxesFrame"))
        , writeReviewFrameWithStub(Named(new MFrame(sendCheckBoxesFrame), "writeReviewFrameWithStub"))
        , writeReviewFrame(Named(new MFrame(writeReviewFrameWithStub), "writeReviewFrame"))
        , writeReviewCheckBox(Named(new QCheckBox(writeReviewFrame), "writeReviewCheckBox"))
        , writeReviewLabel(Named(new MLabel(writeReviewFrame), "writeReviewLabel"))
        , privacyPolicyFrame(Named(new MFrame(sendCheckBoxesFrame), "privacyPolicyFrame"))
        , privacyPolicyCheckBox(Named(new QCheckBox(privacyPolicyFrame), "privacyPolicyCheckBox"))
        , privacyPolicyLabel(Named(new MLabel(privacyPolicyFrame), "privacyPolicyLabel"))
        , privacyPolicyLinkLabel(Named(new QLabel(privacyPolicyFrame), "privacyPolicyLinkLabel"))
        , sendButton(Named(new QPushButton(sendFrame), "sendButton"))
        , customizationManager(customization)
        , linksGenerator(generator)
        , linksOpener(opener)
    {
    }

    // Puts the widgets into layouts and sets their fixed behaviour. To be called once: a widget
    // that already has a layout does not accept a second one.
    void Lay(FeedbackDialog* dialog)
    {
        Bare(new QHBoxLayout(dialog))->addWidget(centralFrame);
        auto* central = Bare(new QHBoxLayout(centralFrame));
        central->addWidget(leftSubFrame);
        central->addWidget(rightSubFrame);

        auto* left = Bare(new QVBoxLayout(leftSubFrame));
        // Together with the stretch at the end this centres the two labels vertically.
        left->addStretch();
        left->addWidget(headerLabel);
        left->addWidget(descriptionLabel);
        left->addStretch();

        auto* right = Bare(new QVBoxLayout(rightSubFrame));
        for (QWidget* frame : {targetChoiceFrame, emailFrame, messageFrame, ratingFrame, sendFrame})
            right->addWidget(frame);

        auto* target = Bare(new QVBoxLayout(targetChoiceFrame));
        // The list type is spelled out because the elements are labels and radio buttons, from
        // which no common type could be deduced.
        for (QWidget* widget : std::initializer_list<QWidget*>{targetDescriptionLabel, developersRadioButton,
                                                               supportRadioButton})
            target->addWidget(widget);
        targetChoiceButtonGroup->setExclusive(true);
        targetChoiceButtonGroup->addButton(developersRadioButton, DEVELOPERS_ID);
        targetChoiceButtonGroup->addButton(supportRadioButton, SUPPORT_ID);

        auto* email = Bare(new QVBoxLayout(emailFrame));
        email->addWidget(emailLabel);
        email->addWidget(emailLineEdit);
        auto* message = Bare(new QVBoxLayout(messageFrame));
        message->addWidget(messageLabel);
        message->addWidget(messageTextEdit);
        auto* rating = Bare(new QVBoxLayout(ratingFrame));
        rating->addWidget(ratingLabel);
        rating->addWidget(ratingScale);

        auto* send = Bare(new QHBoxLayout(sendFrame));
        send->addWidget(sendCheckBoxesFrame);
        // Takes up the spare width and so pushes the Send button to the right edge.
        send->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        send->addWidget(sendButton);

        auto* checkBoxes = Bare(new QVBoxLayout(sendCheckBoxesFrame));
        checkBoxes->addStretch();
        checkBoxes->addWidget(writeReviewFrameWithStub);
        checkBoxes->addWidget(privacyPolicyFrame);

        auto* withStub = Bare(new QHBoxLayout(writeReviewFrameWithStub));
        withStub->addWidget(writeReviewFrame);
        // UpdateReviewOffer hides writeReviewFrame, and a hidden widget takes no room in its
        // layout. The spacer is its sibling, not its child, so it stays in the row when the offer
        // disappears.
        withStub->addWidget(Util::createSpacer(writeReviewFrameWithStub, QStringLiteral("writeReviewFrameHeightStub")));

        auto* review = Bare(new QHBoxLayout(writeReviewFrame));
        review->addWidget(writeReviewCheckBox);
        review->addWidget(writeReviewLabel);
        review->addStretch();

        auto* privacy = Bare(new QGridLayout(privacyPolicyFrame));
        privacy->addWidget(privacyPolicyCheckBox, 0, 0);
        privacy->addWidget(privacyPolicyLabel, 0, 1);
        // Row 1, column 1 puts the link under the consent text; the cell under the check box stays
        // empty.
        privacy->addWidget(privacyPolicyLinkLabel, 1, 1);

        emailLineEdit->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        // The validator keeps out input that can never become valid, but unfinished input may
        // still stand in the field. That is why the Send button also asks hasAcceptableInput().
        emailLineEdit->setValidator(Util::GetEmailValidator(emailLineEdit));
        // The label opens this link itself, without linksOpener, which serves the review page
        // only.
        privacyPolicyLinkLabel->setOpenExternalLinks(true);
        privacyPolicyLinkLabel->setTextFormat(Qt::RichText);
        for (QLabel* label : std::initializer_list<QLabel*>{headerLabel, descriptionLabel, privacyPolicyLabel})
        {
            // The texts of these labels are HTML built in Retranslate, so the format is set
            // outright instead of being detected from the text.
            label->setTextFormat(Qt::RichText);
            label->setWordWrap(true);
        }
        Util::bindWidgets(writeReviewLabel, writeReviewCheckBox);
        Util::bindWidgets(privacyPolicyLabel, privacyPolicyCheckBox);
    }

    bool IsDescriptionFieldValid() const
    {
        // QString counts UTF-16 units, so a character outside the basic plane, such as most emoji,
        // counts as two: 1000 of them reach the limit of 2000, and one more disables Send.
        const int length = messageTextEdit->toPlainText().length();
        return length >= 1 && length <= MAX_MESSAGE_LENGTH;
    }

    void UpdateSendButtonState()
    {
        // The empty address is tested on its own, so it is refused whatever the validator says
        // about empty text.
        sendButton->setEnabled(!emailLineEdit->text().isEmpty() && emailLineEdit->hasAcceptableInput() &&
                               IsDescriptionFieldValid() && privacyPolicyCheckBox->isChecked());
    }

    void UpdateReviewOffer()
    {
        const bool offered = developersRadioButton->isChecked() && rating >= LOWEST_REVIEW_INDEX;
        writeReviewFrame->setVisible(offered);
        // Withdrawing the offer also clears the tick, so neither Send nor GetTag acts on a box the
        // user cannot see. Example: the box is ticked at index 4, then index 1 is picked; the box
        // is cleared, and picking index 4 again shows it unticked.
        writeReviewCheckBox->setChecked(writeReviewCheckBox->isChecked() && offered);
    }

    QString ProductName() const { return QString::fromStdString(customizationManager->GetProductNameWithOrganization()); }

    // Sets the texts anew from the current language and line heights. In the input fields it
    // touches only the placeholders, so what the user has typed survives a language change.
    void Retranslate()
    {
        const QString paragraph = QStringLiteral("<p style=\"line-height:%1%\">%2</p>");
        // Each arg() replaces the lowest marker left, so the order counts. With height 100, "%1%"
        // becomes "100%"; the greeting then takes "%2" and brings its own "%1", which the last
        // call fills with the product name. The name is escaped separately because it is inserted
        // after the greeting was escaped.
        headerLabel->setText(paragraph.arg(headerLineHeight)
                                 .arg(tr("Hello from the %1 development team!").toHtmlEscaped())
                                 .arg(ProductName().toHtmlEscaped()));
        descriptionLabel->setText(
            paragraph.arg(descriptionLineHeight)
                .arg(tr("Please share your thoughts about our program. We accept and appreciate all forms of "
                        "critisism and will also be happy to know you're having a great time using our product.")
                         .toHtmlEscaped()));
        targetDescriptionLabel->setText(tr("Who is your message for?"));
        developersRadioButton->setText(tr("Developers (wishes, ideas, requests)"));
        supportRadioButton->setText(tr("Tech support (bug reports)"));
        emailLabel->setText(tr("Your email:"));
        emailLineEdit->setPlaceholderText(tr("name@example.com"));
        messageLabel->setText(tr("Message:"));
        messageTextEdit->setPlaceholderText(tr("This is the best program I have ever used!"));
        ratingLabel->setText(tr("Rate our program:"));
        writeReviewLabel->setOriginalText(tr("Write a review on Trustpilot"));
        privacyPolicyLabel->setOriginalText(
            QStringLiteral("<div style=\"line-height:%1%\">%2</div>")
                .arg(privacyPolicyLineHeight)
                .arg(tr("By providing an email, you consent to receive emails from us for feedback purposes and agree "
                        "to Korvel sing your personal data in accordance with our Privacy Policy.")
                         .toHtmlEscaped()));
        // Both values go into a single arg() call, which replaces the markers in one pass. With
        // chained calls, a percent escape in the address such as "%20" would be taken for a
        // marker.
        privacyPolicyLinkLabel->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                            .arg(Sharing::LinkAddressForHtml(
                                                     linksGenerator->GetLink(URLKeys::PRIVACY_POLICY_URL)),
                                                 tr("Read our Privacy Policy").toHtmlEscaped()));
        sendButton->setText(tr("Send"));
    }

    MFrame* centralFrame;
    MFrame* leftSubFrame;
    QLabel* headerLabel;
    QLabel* descriptionLabel;
    MFrame* rightSubFrame;
    MFrame* targetChoiceFrame;
    QLabel* targetDescriptionLabel;
    QButtonGroup* targetChoiceButtonGroup;
    QRadioButton* developersRadioButton;
    QRadioButton* supportRadioButton;
    MFrame* emailFrame;
    QLabel* emailLabel;
    QLineEdit* emailLineEdit;
    MFrame* messageFrame;
    QLabel* messageLabel;
    QPlainTextEdit* messageTextEdit;
    MFrame* ratingFrame;
    QLabel* ratingLabel;
    RatingScale* ratingScale;
    MFrame* sendFrame;
    MFrame* sendCheckBoxesFrame;
    MFrame* writeReviewFrameWithStub;
    MFrame* writeReviewFrame;
    QCheckBox* writeReviewCheckBox;
    MLabel* writeReviewLabel;
    MFrame* privacyPolicyFrame;
    QCheckBox* privacyPolicyCheckBox;
    MLabel* privacyPolicyLabel;
    QLabel* privacyPolicyLinkLabel;
    QPushButton* sendButton;

    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> customizationManager;
    Korvel::NotNull<std::shared_ptr<App::ILinksGenerator>> linksGenerator;
    Korvel::NotNull<std::shared_ptr<App::ILinksOpener>> linksOpener;
    // The 0-based index from RatingScale. The initial 0 cannot be told from a click on the first
    // point, but both lie below LOWEST_REVIEW_INDEX, so neither brings the offer.
    int rating = 0;
    // Line heights in percent, written into the HTML of the labels; a new value shows only after
    // Retranslate.
    int headerLineHeight = 100;
    int descriptionLineHeight = 100;
    int privacyPolicyLineHeight = 100;
};

FeedbackDialog::FeedbackDialog(const std::shared_ptr<App::ICustomizationManager>& customizationManager,
                               const std::shared_ptr<App::ILinksGenerator>& linksGenerator,
                               const std::shared_ptr<App::ILinksOpener>& linksOpener, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowCloseButtonHint)
    , m_impl(new Impl(this, customizationManager, linksGenerator, linksOpener))
{
    setObjectName(QStringLiteral("FeedbackDialog"));
    setModal(true);
    m_impl->Lay(this);
    setWindowTitle(m_impl->ProductName());

    // The starting state is set by hand, before the signals are connected: empty fields,
    // developers chosen and no rating mean no sending and no review offer.
    m_impl->sendButton->setEnabled(false);
    m_impl->developersRadioButton->setChecked(true);
    m_impl->writeReviewFrame->hide();

    Impl* impl = m_impl.get();
    // textEdited reports the user's typing but not setText(). Code that fills in an address must
    // call UpdateSendButtonState itself.
    connect(impl->emailLineEdit, &QLineEdit::textEdited, this, [impl] { impl->UpdateSendButtonState(); });
    connect(impl->messageTextEdit, &QPlainTextEdit::textChanged, this, [impl] { impl->UpdateSendButtonState(); });
    connect(impl->privacyPolicyCheckBox, &QCheckBox::stateChanged, this, [impl] { impl->UpdateSendButtonState(); });
    // idClicked likewise reports clicks only, not setChecked() from code.
    connect(impl->targetChoiceButtonGroup, &QButtonGroup::idClicked, this, [impl] { impl->UpdateReviewOffer(); });
    connect(impl->ratingScale, &RatingScale::RatingSelected, this, [impl](int rating) {
        impl->rating = rating;
        impl->UpdateReviewOffer();
    });
    connect(impl->sendButton, &QPushButton::clicked, this, [this, impl] {
        // isHidden() tells whether this frame itself was hidden, whereas isVisible() would also
        // depend on its parents being shown.
        if (!impl->writeReviewFrame->isHidden() && impl->writeReviewCheckBox->isChecked())
            impl->linksOpener->OpenUrl(impl->linksGenerator->GetLink(URLKeys::TRUSTPILOT_URL_feedback_dialog));
        done(QDialog::Accepted);
    });

    // Polishing comes first because a style sheet can change fonts, minimum sizes and the line
    // height properties, whose setters need the finished Impl. The size is fixed last, once the
    // texts are in place, and is never smaller than the minimum size.
    ensurePolished();
    adjustSize();
    m_impl->Retranslate();
    setFixedSize(minimumSizeHint().expandedTo(minimumSize()));
}

// Defined here because the header only declares Impl, and destroying it needs the complete type.
FeedbackDialog::~FeedbackDialog() = default;

int FeedbackDialog::GetFeedbackType() const
{
    const int id = m_impl->targetChoiceButtonGroup->checkedId();
    // checkedId() is -1 when no button is checked; that becomes 0.
    return id == DEVELOPERS_ID || id == SUPPORT_ID ? id : 0;
}

QString FeedbackDialog::GetEmail() const
{
    return m_impl->emailLineEdit->text();
}

QString FeedbackDialog::GetDescription() const
{
    return m_impl->messageTextEdit->toPlainText();
}

QString FeedbackDialog::GetTag() const
{
    // An unchecked part contributes an empty string. Developers with a ticked review give
    // "FeedbackSentToDevelopersTrustpilot", support gives "FeedbackSentToSupport".
    return QStringLiteral("FeedbackSentTo%1%2%3")
        .arg(m_impl->developersRadioButton->isChecked() ? QStringLiteral("Developers") : QString(),
             m_impl->supportRadioButton->isChecked() ? QStringLiteral("Support") : QString(),
             m_impl->writeReviewCheckBox->isChecked() ? QStringLiteral("Trustpilot") : QString());
}

int FeedbackDialog::GetHeaderLineHeight() const { return m_impl->headerLineHeight; }
void FeedbackDialog::SetHeaderLineHeight(int percent)
{
    m_impl->headerLineHeight = percent;
    // The height is part of the label's HTML, so the text has to be built again; the two setters
    // below do the same.
    m_impl->Retranslate();
}
int FeedbackDialog::GetDescriptionLineHeight() const { return m_impl->descriptionLineHeight; }
void FeedbackDialog::SetDescriptionLineHeight(int percent)
{
    m_impl->descriptionLineHeight = percent;
    m_impl->Retranslate();
}
int FeedbackDialog::GetPrivacyPolicyLineHeight() const { return m_impl->privacyPolicyLineHeight; }
void FeedbackDialog::SetPrivacyPolicyLineHeight(int percent)
{
    m_impl->privacyPolicyLineHeight = percent;
    m_impl->Retranslate();
}

void FeedbackDialog::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed. The base class still receives
    // it, like every other event.
    if (event->type() == QEvent::LanguageChange)
        m_impl->Retranslate();
    QDialog::changeEvent(event);
}
}
