/*
 * Shows a frameless dialog in which the user writes a wish and then sends or closes it. The nested
 * UI class builds the widgets and their texts, and the dialog connects them: the close button
 * rejects, the send button accepts, and a change of the text decides whether sending is possible.
 * Nothing is transmitted from here: whoever opened the dialog reads the text through
 * GetFeatureDetails. A language change fills the texts in again.
 */
#include "Korvel/Rv/UI/FeatureRequestWindow.h"

#include "KorvelWidget/KFrame.h"
#include "UtilUI/WindowMouseMoveHelper.h"

#include "UI/WidgetBuilding.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace Korvel::Rv::UI
{
namespace
{
using WidgetBuilding::Create;
using WidgetBuilding::NewLayout;

constexpr int MAX_DESCRIPTION_LENGTH = 2000;

// Looks the text up at the moment of the call, so the result follows the translator installed
// then. Without a translation Qt returns the source text itself.
QString Tr(const char* source)
{
    return QCoreApplication::translate("FeatureRequestWindow", source);
}

}

// The dialog's widgets; Qt's parent chain owns them.
class FeatureRequestWindow::UI
{
public:
    // Members are initialised in the order of their declaration, so centralFrame has to stay
    // declared before the widgets that take it as their parent. lineHeight is kept as a reference
    // to the dialog's own value, so Retranslate sees later changes to it.
    explicit UI(FeatureRequestWindow* owner, int& lineHeight)
        : window(owner)
        , lineHeight(lineHeight)
        , centralFrame(Create<KFrame>("centralFrame", owner))
        , closeButton(Create<QPushButton>("closeButton", centralFrame))
        , headingLabel(Create<QLabel>("whatDoYouWantLabel", centralFrame))
        , descriptionLabel(Create<QLabel>("whatDoYouWantDescriptionLabel", centralFrame))
        , textField(Create<QTextEdit>("featureRequestForm", centralFrame))
        , sendButton(Create<QPushButton>("sendButton", centralFrame))
        , logoLabel(Create<QLabel>("logo", centralFrame))
    {
        NewLayout(QBoxLayout::LeftToRight, owner)->addWidget(centralFrame, 0, Qt::AlignCenter);

        auto* closeButtonFrame = Create<KFrame>("closeButtonFrame", centralFrame);
        auto* whatDoYouWantFrame = Create<KFrame>("whatDoYouWantFrame", centralFrame);
        auto* formFrame = Create<KFrame>("formFrame", centralFrame);
        auto* logoFrame = Create<KFrame>("logoFrame", centralFrame);

        QBoxLayout* central = NewLayout(QBoxLayout::TopToBottom, centralFrame);
        central->setObjectName(QStringLiteral("centralLayout"));
        central->addWidget(closeButtonFrame);
        central->addWidget(whatDoYouWantFrame);
        central->addWidget(formFrame);
        // The stretch takes up the spare height, which keeps the logo at the bottom and the form
        // right under the heading.
        central->addStretch();
        central->addWidget(logoFrame);

        QBoxLayout* closeRow = NewLayout(QBoxLayout::LeftToRight, closeButtonFrame);
        closeRow->addStretch();
        closeRow->addWidget(closeButton);

        QBoxLayout* heading = NewLayout(QBoxLayout::TopToBottom, whatDoYouWantFrame);
        heading->addWidget(headingLabel);
        heading->addWidget(descriptionLabel);

        QBoxLayout* form = NewLayout(QBoxLayout::TopToBottom, formFrame);
        form->addWidget(textField);
        form->addStretch();
        form->addWidget(sendButton);

        NewLayout(QBoxLayout::TopToBottom, logoFrame)->addWidget(logoLabel);

        descriptionLabel->setTextFormat(Qt::RichText);
        descriptionLabel->setWordWrap(true);
        // Pasted text loses its formatting, so what the user sees matches what toPlainText()
        // returns.
        textField->setAcceptRichText(false);
    }

    void Retranslate()
    {
        headingLabel->setText(Tr("What do you WANT ?!"));
        // The sign after %1 is a literal percent: a lineHeight of 120 gives "line-height:120%".
        // The value is baked into the text, so a new one shows after the next Retranslate.
        descriptionLabel->setText(
            QStringLiteral("<p style=\"line-height:%1%\">%2</p>")
                .arg(lineHeight)
                .arg(Tr("You pressed some button which will work properly some day but for now what do you want "
                        "from this button?")));
        sendButton->setText(Tr("Send"));
        textField->setPlaceholderText(Tr("What do you miss?!"));
    }

    // Counts UTF-16 units, with spaces and line breaks included. A length of 0 is refused, 1 to
    // 2000 pass, 2001 is refused; a character outside the basic plane, such as an emoji, counts as
    // two.
    bool IsDescriptionFieldValid() const
    {
        const int length = textField->toPlainText().size();
        return length >= 1 && length <= MAX_DESCRIPTION_LENGTH;
    }

    FeatureRequestWindow* window;
    int& lineHeight;
    KFrame* centralFrame;
    QPushButton* closeButton;
    QLabel* headingLabel;
    QLabel* descriptionLabel;
    QTextEdit* textField;
    QPushButton* sendButton;
    QLabel* logoLabel;
};

FeatureRequestWindow::FeatureRequestWindow(QWidget* parent)
    : QDialog(parent)
    , m_ui(new UI(this, lineHeight))
{
    setObjectName(QStringLiteral("FeatureRequestWindow"));
    setWindowTitle(objectName());
    new Korvel::Rv::UI::Util::WindowMouseMoveHelper(this, {m_ui->centralFrame, this});
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->textField, &QTextEdit::textChanged, this,
            [this] { m_ui->sendButton->setEnabled(m_ui->IsDescriptionFieldValid()); });
    connect(m_ui->sendButton, &QPushButton::clicked, this, &QDialog::accept);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Applies the style before the texts are made, because Retranslate puts the current lineHeight
    // into the description.
    ensurePolished();
    // textChanged has not fired for the empty field yet, so the button's first state has to be set
    // by hand.
    m_ui->sendButton->setEnabled(false);
    m_ui->Retranslate();
    // The user comes to type; a space must not land on the close button.
    m_ui->textField->setFocus(Qt::OtherFocusReason);
}

FeatureRequestWindow::~FeatureRequestWindow()
{
    delete m_ui;
}

// accept() hides the dialog without clearing the field, so the text can still be read after the
// dialog has closed, as long as the object lives.
QString FeatureRequestWindow::GetFeatureDetails() const
{
    return m_ui->textField->toPlainText();
}

void FeatureRequestWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->Retranslate();
    QWidget::changeEvent(event);
}
}
