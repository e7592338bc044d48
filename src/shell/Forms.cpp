#include "shell/Forms.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <cmath>
#include <map>
#include <utility>

#include "shell/Application.h"
#include "shell/MenuBar.h"
#include "shell/WindowOps.h"
#include "shell/X11Window.h"

namespace shell {

namespace {

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// An etched frame: a shadow rectangle with a highlight rectangle one pixel
// right of and below it.
class TBevel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect r = rect().adjusted(0, 0, -2, -2);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(r.translated(1, 1));
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(r);
    }
};

// A panel with an outer lowered and an inner raised bevel, one pixel each.
class TPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
        const auto bevel = [&](QRect r, QColor topLeft, QColor bottomRight) {
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        };
        bevel(rect(), dark, light);                       // outer, lowered
        bevel(rect().adjusted(1, 1, -1, -1), light, dark);  // inner, raised
    }
};

}  // namespace

// ---- TImage ---------------------------------------------------------------

TImage::TImage(QWidget* parent, QString resource, bool stretch)
    : QWidget(parent), resource_(std::move(resource)), stretch_(stretch) {}

void TImage::paintEvent(QPaintEvent*) {
    if (image_.isNull()) image_.load(resource_);
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image_);
    } else {
        const double scale = static_cast<TForm*>(window())->Scale();
        painter.drawImage(QRectF(0, 0, image_.width() * scale, image_.height() * scale), image_);
    }
}

Qt::WindowFlags DialogFrameFlags() {
    return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

// ---- TForm ----------------------------------------------------------------

TForm::TForm(QWidget* owner, Qt::WindowFlags flags, double scale)
    : QWidget(owner, flags), layout_(new QVBoxLayout(this)), client_(new QWidget(this)), scale_(scale) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(client_);
    // Forms and labels are painted in the system's button-face colour.
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    setAutoFillBackground(true);
    setFont(WindowFont("MS Sans Serif", 11));
}

TMenuBar* TForm::menuBar() {
    if (!menuBar_) {
        menuBar_ = new TMenuBar(this);
        layout_->setMenuBar(menuBar_);
    }
    return menuBar_;
}

int TForm::Scaled(int pixels) const { return static_cast<int>(std::lround(pixels * scale_)); }

void TForm::SetClientSize(int width, int height) {
    client_->setFixedSize(Scaled(width), Scaled(height));
    layout_->setSizeConstraint(QLayout::SetFixedSize);  // the user cannot resize the frame
    layout_->activate();
}

void TForm::SetDesignedPosition(int left, int top) {
    // Qt places windows in its own units, which are larger than the screen's
    // pixels at high dpi; the window system's own placing corrects the
    // rounding where there is one (ShowWindow).
    designedPosition_ = QPoint(left, top);
    const double ratio = devicePixelRatioF();
    move(static_cast<int>(std::lround(left / ratio)), static_cast<int>(std::lround(top / ratio)));
}

void TForm::SetDefaultButton(QPushButton* button) {
    DefaultButton = button;
    button->setDefault(true);
    button->setFocus(Qt::OtherFocusReason);
}

void TForm::FitWhenShown(QLabel* label, int designedWidth) { pendingFits_.push_back({label, designedWidth}); }

void TForm::FitLabels() {
    for (const PendingFit& fit : std::exchange(pendingFits_, {})) {
        QLabel* label = fit.label;
        if (!label) continue;
        label->adjustSize();  // labels size themselves to their text
        // A double blank leaves room for something drawn into it (the
        // formula's dot between "m" and "a"). Where the substitute font sets
        // such a text narrower than designed, its blanks are widened so that
        // the words keep their places.
        const QString text = label->text();
        const int designed = Scaled(fit.designedWidth);
        const int natural = label->width();
        if (text.contains(QStringLiteral("  ")) && natural < designed) {
            // Not every blank takes the extra spacing (runs of blanks count
            // once), so the gain per unit is measured before it is set.
            QFont font = label->font();
            font.setWordSpacing(1.0);
            const double gain = QFontMetricsF(font).horizontalAdvance(text) -
                                QFontMetricsF(label->font()).horizontalAdvance(text);
            if (gain > 0) {
                font.setWordSpacing((designed - natural) / gain);
                label->setFont(font);
                label->adjustSize();
            }
        }
    }
}

void TForm::showEvent(QShowEvent* event) {
    // Sent before the window is mapped: the state reaches the window manager with it.
    if (!TaskbarEntry) x11::SkipTaskbar(*this);
    FitLabels();
    QWidget::showEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    // The title bar's close button and Alt+F4 come here.
    event->ignore();
    CloseWindow(*this);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && DefaultButton && DefaultButton->isEnabled()) {
        DefaultButton->click();
        return;
    }
    // Escape, and everything else no control took, does nothing here.
    event->accept();
}

void TForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Application->NoteActivated(this);
    if (event->type() == QEvent::WindowStateChange && TaskbarEntry) Application->MinimiseTogether(isMinimized());
    QWidget::changeEvent(event);
}

// ---- TButton --------------------------------------------------------------

void TButton::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            click();
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            focusNextChild();
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            focusPreviousChild();
            return;
        default:
            break;
        }
    }
    QPushButton::keyPressEvent(event);
}

// ---- Fonts and scale ------------------------------------------------------

QFont WindowFont(std::string_view face, int pixels, bool bold, bool italic) {
    static const std::map<std::string_view, QStringList> kFaces = {
        {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
        {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    };
    QFont font;
    const auto found = kFaces.find(face);
    font.setFamilies(found != kFaces.end() ? found->second : QStringList{ToQString(face)});
    font.setPointSizeF(pixels * 72.0 / 96.0);
    font.setBold(bold);
    font.setItalic(italic);
    // The windows' texts are Ukrainian and Latin words and numbers, laid out
    // letter by letter without kerning, as the designed sizes assume. Scripts
    // that need shaping still get it. Unshaped text also lays out a pasted
    // megabyte several times faster, and start-up reads no shaping tables.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
    return font;
}

double LayoutScale() {
    const QFont actual = WindowFont("MS Sans Serif", 11);
    QFont designed = actual;
    designed.setPixelSize(11);
    const double designedHeight = QFontMetricsF(designed).height();
    const double actualHeight = QFontMetricsF(actual).height();
    if (designedHeight <= 0 || actualHeight <= 0) return 1.0;
    const double ratio = actualHeight / designedHeight;
    return std::abs(ratio - 1.0) < 0.02 ? 1.0 : ratio;
}

QColor ColourOf(TColour colour, const QPalette& palette) {
    switch (colour) {
    case TColour::Default:
    case TColour::WindowText: return palette.color(QPalette::WindowText);
    case TColour::ButtonFace: return palette.color(QPalette::Button);
    case TColour::Highlight: return palette.color(QPalette::Highlight);
    case TColour::Teal: return QColor(0, 128, 128);
    case TColour::Red: return QColor(255, 0, 0);
    case TColour::Navy: return QColor(0, 0, 128);
    case TColour::MoneyGreen: return QColor(192, 220, 192);
    }
    return palette.color(QPalette::WindowText);
}

// ---- Building a window from its table --------------------------------------

void BuildControls(TForm& form, std::span<const TLayoutRow> table) {
    for (const TLayoutRow& row : table) {
        QWidget* parent = form.Client();
        if (!row.parent.empty()) parent = form.Client()->findChild<QWidget*>(ToQString(row.parent));
        const QString text = ToQString(row.text);
        QWidget* control = nullptr;
        switch (row.kind) {
        case TControlKind::Label: {
            auto* label = new QLabel(text, parent);
            label->setTextFormat(Qt::PlainText);
            label->setAutoFillBackground(true);  // labels paint their own background
            control = label;
            break;
        }
        case TControlKind::Edit:
        case TControlKind::ReadOnlyEdit: {
            auto* edit = new TEdit(parent);
            edit->setReadOnly(row.kind == TControlKind::ReadOnlyEdit);
            edit->setText(text);
            control = edit;
            break;
        }
        case TControlKind::BitBtn:
        case TControlKind::Button: {
            auto* button = new TButton(text, parent);
            button->setAutoDefault(false);
            control = button;
            break;
        }
        case TControlKind::Image:
        case TControlKind::StretchedImage:
            control = new TImage(parent, text, row.kind == TControlKind::StretchedImage);
            break;
        case TControlKind::Bevel:
            control = new TBevel(parent);
            control->setAttribute(Qt::WA_TransparentForMouseEvents);
            break;
        case TControlKind::Panel:
            control = new TPanel(parent);
            control->setAutoFillBackground(true);
            break;
        }
        control->setObjectName(ToQString(row.name));
        control->setFont(WindowFont(row.font.face, row.font.height, row.font.bold, row.font.italic));
        QPalette p = control->palette();
        if (row.kind == TControlKind::Label) {
            p.setColor(QPalette::WindowText, ColourOf(row.font.colour, p));
        }
        if (row.background != TColour::Default) p.setColor(QPalette::Window, ColourOf(row.background, p));
        control->setPalette(p);
        control->move(form.Scaled(row.left), form.Scaled(row.top));
        // Labels keep their designed size until they fit themselves to their text.
        control->resize(form.Scaled(row.width), form.Scaled(row.height));
        if (row.kind == TControlKind::Label) form.FitWhenShown(static_cast<QLabel*>(control), row.width);
        control->show();
    }
}

}  // namespace shell
