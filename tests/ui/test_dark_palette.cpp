// A dark desktop: under a dark Fusion palette every text of the windows (the main window, the About
// window, the preview) reads on what is behind it (4.5:1 at least), measured on the pixels the
// widgets paint; the zone area keeps the strip's background colour.
#include "support/picture_files.h"
#include "support/running_program.h"
#include "ui/about_window.h"
#include "ui/text_contrast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <map>

namespace {

// A dark palette as desktops give one to Qt's Fusion style.
QPalette DarkPalette()
{
    QPalette palette;
    const QColor window(53, 53, 53), base(42, 42, 42), text(230, 230, 230), disabled(127, 127, 127);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabled);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, QColor(42, 130, 218));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

// The contrast of the text painted in `area` of `pixels`: its commonest colour is what is behind
// the text, and the pixel that differs most from it the text's own colour (a glyph's inside).
double TextContrast(const QImage& pixels, QRect area)
{
    std::map<QRgb, int> counts;
    area &= pixels.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[pixels.pixel(x, y) | 0xff000000u];
    }
    if (counts.empty())
        return 0;
    const QRgb behind = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                        })->first;
    double most = 1;
    for (const auto& [colour, count] : counts)
        most = std::max(most, ContrastRatio(QColor(colour), QColor(behind)));
    return most;
}

// Where a widget paints its text, in its own coordinates (empty: it shows none).
QRect TextArea(QWidget* widget)
{
    QStyle* style = widget->style();
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        if (box->title().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.lineWidth = 1;
        return style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    }
    if (auto* tool = qobject_cast<QToolButton*>(widget)) {
        if (tool->text().isEmpty() || tool->toolButtonStyle() != Qt::ToolButtonTextUnderIcon)
            return {};
        // The text under the picture.
        const QRect all = tool->rect();
        return QRect(all.left(), all.bottom() - tool->fontMetrics().height() - 3, all.width(),
                     tool->fontMetrics().height() + 2);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->text().isEmpty())
            return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QStyle::SubElement contents = widget->inherits("QCheckBox")      ? QStyle::SE_CheckBoxContents
                                            : widget->inherits("QRadioButton") ? QStyle::SE_RadioButtonContents
                                                                               : QStyle::SE_PushButtonContents;
        return style->subElementRect(contents, &option, button);
    }
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().isEmpty() ? QRect() : label->contentsRect();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text().isEmpty() ? QRect() : edit->rect().adjusted(2, 2, -2, -2);
    return {};
}

// Every text shown in `window` that reads at less than 4.5:1, as "name (ratio)"; the zones and the
// area around them show the strip's colours, not the desktop's, and disabled texts need not stand
// out.
QStringList UnreadableTexts(QWidget* window, int* checked)
{
    QStringList unreadable;
    const QWidget* zones = window->findChild<QScrollArea*>(QStringLiteral("ZoneArea"));
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || (zones && zones->isAncestorOf(widget)))
            continue;
        QRect area = TextArea(widget);
        QImage pixels;
        std::vector<std::pair<QString, QRect>> texts;
        if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            for (QAction* action : bar->actions())
                texts.emplace_back(action->text(), bar->actionGeometry(action));
        } else if (!area.isEmpty()) {
            texts.emplace_back(widget->objectName() + QLatin1Char(' ') + widget->metaObject()->className(), area);
        }
        if (texts.empty())
            continue;
        pixels = widget->grab().toImage();
        const qreal ratio = pixels.devicePixelRatio();
        for (const auto& [name, rect] : texts) {
            const QRect device(QPoint(int(rect.left() * ratio), int(rect.top() * ratio)),
                               QSize(int(rect.width() * ratio), int(rect.height() * ratio)));
            const double contrast = TextContrast(pixels, device);
            ++*checked;
            if (contrast < kReadableContrast)
                unreadable << QStringLiteral("%1 (%2:1)").arg(name).arg(contrast, 0, 'f', 2);
        }
    }
    return unreadable;
}

}  // namespace

class TestDarkPalette : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_style = QApplication::style()->name();
        m_palette = QApplication::palette();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }

    void cleanupTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
    }

    void contrastRatioFollowsWcag()
    {
        const struct {
            QColor a, b;
            double ratio;
        } rows[] = {
            {Qt::black, Qt::white, 21.0},
            {Qt::white, Qt::black, 21.0},
            {QColor(118, 118, 118), Qt::white, 4.54},
            {QColor(128, 128, 128), Qt::white, 3.95},
            {QColor(42, 42, 42), QColor(42, 42, 42), 1.0},
        };
        for (const auto& row : rows)
            QVERIFY2(qAbs(ContrastRatio(row.a, row.b) - row.ratio) < 0.01, qPrintable(row.a.name() + row.b.name()));
        // The About window's grey: black halfway to white on a light palette; on a dark one as far as
        // it still reads.
        QCOMPARE(SoftTextColor(Qt::black, Qt::white), QColor(128, 128, 128));
        for (const QColor& base : {QColor(42, 42, 42), QColor(30, 30, 30), QColor(0, 0, 0)}) {
            const QColor soft = SoftTextColor(QColor(220, 220, 220), base);
            QVERIFY2(ContrastRatio(soft, base) >= kReadableContrast, qPrintable(base.name()));
            QVERIFY2(soft != QColor(220, 220, 220), qPrintable(base.name()));  // still quieter than the text
        }
    }

    void everyTextReadsOnADarkDesktop()
    {
        StartProgram();
        int checked = 0;
        QStringList unreadable = UnreadableTexts(TheMainWindow(), &checked);
        ShowAboutWindow(*TheMainWindow());
        QWidget* about = TheAboutWindow();
        QVERIFY(about && QTest::qWaitForWindowExposed(about));
        unreadable << UnreadableTexts(about, &checked);
        // The preview of a strip of one picture: its buttons and box.
        QTemporaryDir folder;
        DocumentState state = DocumentOf(TheMainWindow())->state();
        state.zone(1).file = WriteSolidPicture(folder.path(), QStringLiteral("red.png"), QSize(60, 40), Qt::red);
        state.zone(1).size = QSize(60, 40);
        state.zone(1).thumbnail = QImage(state.zone(1).file);
        DocumentOf(TheMainWindow())->Apply(QStringLiteral("Load Picture"), state);
        CommandAction(kMenuPreview)->trigger();
        QVERIFY(WaitForJob());
        QWidget* preview = TheMainWindow()->preview();
        QVERIFY(preview && QTest::qWaitForWindowExposed(preview));
        unreadable << UnreadableTexts(preview, &checked);
        // The status bar, the settings, the menu bar, the toolbar, the About window's and the
        // preview's texts.
        QVERIFY2(checked >= 20, qPrintable(QString::number(checked)));
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));
        // The About window is dark too, not white.
        QVERIFY(about->grab().toImage().pixelColor(2, 2).lightness() < 128);
        // The zone area keeps the strip's background colour (white at first).
        auto* area = TheMainWindow()->findChild<QScrollArea*>(QStringLiteral("ZoneArea"));
        QVERIFY(area);
        QCOMPARE(area->viewport()->grab().toImage().pixelColor(2, 2), QColor(Qt::white));
        StopProgram();
    }

private:
    QString m_style;
    QPalette m_palette;
};

QTEST_MAIN(TestDarkPalette)
#include "test_dark_palette.moc"
