#include "gui/grafik_window.h"

#include "core/taviro_error.h"
#include "gui/chart_builder.h"
#include "gui/chart_export.h"
#include "gui/colours.h"
#include "gui/widgets.h"
#include "views/user_interface.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace taviro::gui {

namespace {

constexpr ChartPage AllPages[] = {ChartPage::Distribusi, ChartPage::Peta, ChartPage::Opsi};

int IndexOf(ChartPage page) {
    return static_cast<int>(page);
}

} // namespace

GrafikWindow::GrafikWindow(TFGrafik& logic, UserInterface& ui, QWidget* parent)
    : QDialog(parent), logic_(logic), ui_(ui) {
    setObjectName("FGrafik");
    setWindowTitle(TFGrafik::Caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    pages_ = new QTabWidget(this);
    pages_->setObjectName("PCGrafik");
    for (ChartPage page : AllPages) {
        auto* view = new QChartView(new QChart);
        view->setRenderHint(QPainter::Antialiasing);
        view->setObjectName(QString("CV%1").arg(IndexOf(page)));
        views_[IndexOf(page)] = view;
        QWidget* content = page == ChartPage::Opsi ? BuildTracePage() : view;
        pages_->addTab(content, Text(TFGrafik::PageTitle(page)));
    }
    connect(pages_, &QTabWidget::currentChanged, this,
            [this](int index) { logic_.Page = static_cast<ChartPage>(index); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildTopPanel());
    layout->addWidget(pages_, 1);
    resize(1100, 700);

    ChooseImageFile = [this](const QString& proposedName) -> std::optional<QString> {
        QFileDialog dialog(this, "Simpan Gambar");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters({"Gambar PNG (*.png)", "Gambar SVG (*.svg)"});
        if (proposedName.endsWith(".svg")) {
            dialog.selectNameFilter("Gambar SVG (*.svg)");
        }
        dialog.selectFile(proposedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        QString chosen = dialog.selectedFiles().front();
        // A name without an extension takes the one of the chosen filter.
        if (!chosen.contains('.')) {
            chosen += dialog.selectedNameFilter().contains("svg") ? ".svg" : ".png";
        }
        return chosen;
    };
    SetUpPrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
}

QWidget* GrafikWindow::BuildTopPanel() {
    QWidget* panel = Panel(MoneyGreen, this);
    auto* layout = new QHBoxLayout(panel);
    layout->addWidget(TitleLabel(TFGrafik::Caption, panel));
    layout->addStretch();
    save_ = LinkButton("Simpan Gambar", panel);
    save_->setObjectName("SBSimpanGambar");
    print_ = LinkButton("Cetak", panel);
    print_->setObjectName("SBCetak");
    back_ = LinkButton("Kembali Ke Menu Utama", panel);
    back_->setObjectName("SBKembali");
    layout->addWidget(save_);
    layout->addWidget(print_);
    layout->addWidget(back_);
    connect(save_, &QPushButton::clicked, this, &GrafikWindow::SaveImage);
    connect(print_, &QPushButton::clicked, this, &GrafikWindow::Print);
    connect(back_, &QPushButton::clicked, this, &QDialog::accept);
    return panel;
}

QWidget* GrafikWindow::BuildTracePage() {
    auto* page = new QWidget;
    auto* bar = new QHBoxLayout;
    auto* label = new QLabel("Butir:", page);
    chooser_ = new QComboBox(page);
    chooser_->setObjectName("CBButir");
    chooser_->setMinimumContentsLength(10);
    previous_ = new QPushButton("< Sebelumnya", page);
    previous_->setObjectName("SBSebelumnya");
    next_ = new QPushButton("Berikutnya >", page);
    next_->setObjectName("SBBerikutnya");
    for (QPushButton* button : {previous_, next_}) {
        button->setFocusPolicy(Qt::NoFocus);
    }
    bar->addWidget(label);
    bar->addWidget(chooser_);
    bar->addWidget(previous_);
    bar->addWidget(next_);
    bar->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(bar);
    layout->addWidget(views_[IndexOf(ChartPage::Opsi)], 1);
    connect(chooser_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_ && index >= 0) {
            logic_.ChooseItem(index);
            ReloadTrace();
        }
    });
    connect(previous_, &QPushButton::clicked, this, [this] {
        logic_.PreviousItem();
        ReloadTrace();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        logic_.NextItem();
        ReloadTrace();
    });
    return page;
}

void GrafikWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Refresh();
}

void GrafikWindow::ShowModal() {
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void GrafikWindow::Refresh() {
    std::optional<std::string> error;
    try {
        logic_.RefreshView();
    } catch (const TaviroError& e) {
        error = e.what();
    }
    Reload();
    if (error) {
        ui_.ShowError(*error);
    }
}

void GrafikWindow::SetChart(ChartPage page) {
    QChartView* view = views_[IndexOf(page)];
    QChart* old = view->chart();
    QChart* chart = logic_.IsFilled() ? BuildChart(logic_, page, logic_.CurrentItem) : new QChart;
    view->setChart(chart);
    delete old;
    if (page == ChartPage::Peta) {
        for (QAbstractSeries* series : chart->series()) {
            if (auto* points = qobject_cast<QScatterSeries*>(series)) {
                connect(points, &QScatterSeries::clicked, this, &GrafikWindow::MapClicked);
            }
        }
    }
}

void GrafikWindow::Reload() {
    SetChart(ChartPage::Distribusi);
    SetChart(ChartPage::Peta);
    filling_ = true;
    chooser_->clear();
    for (const std::string& choice : logic_.ItemChoices()) {
        chooser_->addItem(Text(choice));
    }
    filling_ = false;
    ReloadTrace();
    pages_->setCurrentIndex(IndexOf(logic_.Page));
    for (QPushButton* button : {save_, print_}) {
        button->setEnabled(logic_.IsFilled());
    }
}

void GrafikWindow::ReloadTrace() {
    filling_ = true;
    chooser_->setCurrentIndex(logic_.ItemCount() > 0 ? logic_.CurrentItem : -1);
    filling_ = false;
    previous_->setEnabled(logic_.CurrentItem > 0);
    next_->setEnabled(logic_.CurrentItem + 1 < logic_.ItemCount());
    SetChart(ChartPage::Opsi);
}

ChartPage GrafikWindow::CurrentPage() const {
    return static_cast<ChartPage>(pages_->currentIndex());
}

void GrafikWindow::ShowPage(ChartPage page) {
    pages_->setCurrentIndex(IndexOf(page));
}

QChartView* GrafikWindow::View(ChartPage page) const {
    return views_[IndexOf(page)];
}

void GrafikWindow::MapClicked(const QPointF& value) {
    int nearest = -1;
    double best = std::numeric_limits<double>::infinity();
    for (const ItemMapPoint& point : logic_.Map().Points) {
        const double distance = std::hypot(point.P - value.x(), point.D - value.y());
        if (distance < best) {
            best = distance;
            nearest = point.Item;
        }
    }
    if (nearest < 0) {
        return;
    }
    logic_.PointClicked(nearest);
    ReloadTrace();
    ShowPage(ChartPage::Opsi);
}

void GrafikWindow::keyPressEvent(QKeyEvent* event) {
    if (CurrentPage() == ChartPage::Opsi) {
        const int key = event->key();
        if (key == Qt::Key_Right || key == Qt::Key_PageDown) {
            logic_.NextItem();
            ReloadTrace();
            return;
        }
        if (key == Qt::Key_Left || key == Qt::Key_PageUp) {
            logic_.PreviousItem();
            ReloadTrace();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void GrafikWindow::SaveImage() {
    const ChartPage page = CurrentPage();
    const auto path = ChooseImageFile(Text(logic_.ProposedFileName(page, ChartFileType::Png)));
    if (!path) {
        return;
    }
    try {
        SaveChartFile(logic_, page, logic_.CurrentItem, path->toStdString());
    } catch (const TaviroError& error) {
        ui_.ShowError(error.what());
    }
}

void GrafikWindow::Print() {
    QPrinter printer(QPrinter::HighResolution);
    if (SetUpPrinter(printer)) {
        PrintChart(logic_, CurrentPage(), logic_.CurrentItem, printer);
    }
}

} // namespace taviro::gui
