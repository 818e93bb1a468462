/*
 * Checks what PastePlainText inserts into a text document, what it returns and that it leaves the
 * clipboard as it was. A table of clipboard contents drives the first test, and the second passes
 * no data at all. The system clipboard is used, so a QApplication must exist before the tests run.
 */
#include <Korvel/VovudEro/VovudEroText/ClipboardPaste.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

using Korvel::VovudEro::VovudEroText::PastePlainText;

namespace
{
// Pastes at the end of "Box: " what the clipboard holds; the clipboard must come out unchanged.
TEST(TextItemsPaste, PlainTextOfWhatTheClipboardHoldsAndTheClipboardLeftAlone)
{
    struct Case
    {
        const char* name;
        // A factory rather than an object, because the clipboard takes ownership of the data
        // passed to setMimeData.
        std::function<QMimeData*()> content;
        QString expected;
    };
    const Case cases[] = {
        {"html only: its plain text",
         [] {
             auto* data = new QMimeData;
             data->setHtml("<b>bold</b> and <i>lean</i>");
             return data;
         },
         "Box: bold and lean"},
        {"html with its own text: that text",
         [] {
             auto* data = new QMimeData;
             data->setHtml("<p>rich</p>");
             data->setText("plain copy");
             return data;
         },
         "Box: plain copy"},
        {"text as it is",
         [] {
             auto* data = new QMimeData;
             data->setText("two\nlines <b>not html</b>");
             return data;
         },
         "Box: two\nlines <b>not html</b>"},
        {"an image: nothing",
         [] {
             auto* data = new QMimeData;
             QImage image(4, 4, QImage::Format_ARGB32);
             image.fill(Qt::red);
             data->setImageData(image);
             return data;
         },
         "Box: "},
        {"empty text: nothing",
         [] {
             auto* data = new QMimeData;
             data->setText(QString());
             return data;
         },
         "Box: "},
    };
    QClipboard* clipboard = QApplication::clipboard();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        clipboard->setMimeData(c.content());
        // Formats and bytes are copied before the paste, since comparing the live object with
        // itself afterwards would prove nothing.
        const QStringList formatsBefore = clipboard->mimeData()->formats();
        QMap<QString, QByteArray> before;
        for (const QString& format : formatsBefore)
            before[format] = clipboard->mimeData()->data(format);

        QTextDocument document("Box: ");
        QTextCursor cursor(&document);
        // A new cursor stands at position 0, where the text would land in front of "Box: ".
        cursor.movePosition(QTextCursor::End);
        // The return value must be true exactly when text was inserted, so the image and
        // empty-text cases expect false.
        EXPECT_EQ(PastePlainText(cursor, clipboard->mimeData()), c.expected != "Box: ");
        EXPECT_EQ(document.toPlainText(), c.expected);

        EXPECT_EQ(clipboard->mimeData()->formats(), formatsBefore);
        for (const QString& format : formatsBefore)
            EXPECT_EQ(clipboard->mimeData()->data(format), before[format]) << format.toStdString();
    }
}

TEST(TextItemsPaste, NoClipboardDataInsertsNothing)
{
    QTextDocument document("Box");
    QTextCursor cursor(&document);
    // A null pointer is accepted input: the call reports false and the document keeps its text.
    EXPECT_FALSE(PastePlainText(cursor, nullptr));
    EXPECT_EQ(document.toPlainText(), "Box");
}
}
