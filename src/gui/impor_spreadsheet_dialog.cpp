#include "gui/impor_spreadsheet_dialog.h"

#include "gui/widgets.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace taviro::gui {

// The preview: the first rows of the table, read from the logic when asked.
class ImporPreviewModel : public QAbstractTableModel {
public:
    explicit ImporPreviewModel(const TFImporSpreadsheet& logic, QObject* parent)
        : QAbstractTableModel(parent), logic_(logic) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(logic_.PreviewRowCount());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(logic_.ColumnCount());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) {
            return {};
        }
        return Text(logic_.Table().Cell(static_cast<std::size_t>(index.row()),
                                        static_cast<std::size_t>(index.column())));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || section < 0) {
            return {};
        }
        const auto at = static_cast<std::size_t>(section);
        return Text(orientation == Qt::Horizontal ? logic_.ColumnHeading(at)
                                                  : logic_.RowHeading(at));
    }
    void Reload() {
        beginResetModel();
        endResetModel();
    }

private:
    const TFImporSpreadsheet& logic_;
};

ImporSpreadsheetDialog::ImporSpreadsheetDialog(TFImporSpreadsheet& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setObjectName("FImporSpreadsheet");
    setWindowTitle(Text(TFImporSpreadsheet::Caption));
    resize(820, 600);

    auto* layout = new QVBoxLayout(this);
    auto* fileLabel = new QLabel(Text("File: " + logic_.FileName()), this);
    fileLabel->setObjectName("LNamaFile");
    layout->addWidget(fileLabel);
    layout->addWidget(new QLabel(
        "Klik judul kolom untuk memilih isinya (Nama, Nomor, Jawaban, String jawaban, Abaikan).",
        this));

    model_ = new ImporPreviewModel(logic_, this);
    preview_ = new QTableView(this);
    preview_->setObjectName("Preview");
    preview_->setModel(model_);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    preview_->horizontalHeader()->setSectionsClickable(true);
    layout->addWidget(preview_, 3);

    header_ = new QCheckBox(Text(TFImporSpreadsheet::CheckHeaderBox), this);
    header_->setObjectName("CBJudul");
    layout->addWidget(header_);

    auto* keyBox = new QGroupBox(
        logic_.Kind() == AnalyzerKind::PilihanGanda ? "Kunci jawaban" : "Skor ideal", this);
    keyBox->setObjectName("GBKunci");
    auto* keyLayout = new QGridLayout(keyBox);
    keyNamedRow_ = new QRadioButton(Text(TFImporSpreadsheet::KeyNamedRowCaption), keyBox);
    keyNamedRow_->setObjectName("RBKunciBernama");
    keyRow_ = new QRadioButton(Text(TFImporSpreadsheet::KeyRowCaption), keyBox);
    keyRow_->setObjectName("RBKunciBaris");
    keyText_ = new QRadioButton(Text(TFImporSpreadsheet::KeyTextCaption), keyBox);
    keyText_->setObjectName("RBKunciKetik");
    auto* group = new QButtonGroup(keyBox);
    group->addButton(keyNamedRow_);
    group->addButton(keyRow_);
    group->addButton(keyText_);
    keyRowNumber_ = new QSpinBox(keyBox);
    keyRowNumber_->setObjectName("EBarisKunci");
    keyRowNumber_->setRange(1, std::max(1, static_cast<int>(logic_.Table().RowCount())));
    keyTextEdit_ = new QLineEdit(keyBox);
    keyTextEdit_->setObjectName("EKunci");
    keyLayout->addWidget(keyNamedRow_, 0, 0, 1, 2);
    keyLayout->addWidget(keyRow_, 1, 0);
    keyLayout->addWidget(keyRowNumber_, 1, 1);
    keyLayout->addWidget(keyText_, 2, 0);
    keyLayout->addWidget(keyTextEdit_, 2, 1);
    // Appended subjects take the open document's key.
    keyBox->setVisible(logic_.For() == TFImporSpreadsheet::Purpose::NewDocument);
    layout->addWidget(keyBox);

    checkList_ = new QListWidget(this);
    checkList_->setObjectName("DaftarPeriksa");
    layout->addWidget(new QLabel("Hasil pemeriksaan:", this));
    layout->addWidget(checkList_, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    impor_ = new QPushButton(Text(TFImporSpreadsheet::ButtonImpor), this);
    impor_->setObjectName("BImpor");
    impor_->setDefault(true);
    batal_ = new QPushButton(Text(TFImporSpreadsheet::ButtonBatal), this);
    batal_->setObjectName("BBatal");
    buttons->addWidget(impor_);
    buttons->addWidget(batal_);
    layout->addLayout(buttons);

    roleMenu_ = new QMenu(this);
    roleMenu_->setObjectName("MenuPeran");
    for (TFImporSpreadsheet::ColumnRole role : TFImporSpreadsheet::Roles) {
        QAction* action = roleMenu_->addAction(Text(TFImporSpreadsheet::RoleCaption(role)));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, role] {
            logic_.SetRole(static_cast<std::size_t>(menuColumn_), role);
            Refresh();
        });
    }

    // The controls start as the guess left the mapping.
    const ImportMapping& mapping = logic_.Mapping();
    header_->setChecked(mapping.HasHeader);
    keyNamedRow_->setChecked(mapping.Key == KeySource::NamedRow);
    keyRow_->setChecked(mapping.Key == KeySource::Row);
    keyText_->setChecked(mapping.Key == KeySource::Text);
    keyRowNumber_->setValue(static_cast<int>(mapping.KeyRow) + 1);
    keyTextEdit_->setText(Text(mapping.KeyText));

    connect(preview_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ImporSpreadsheetDialog::ShowRoleMenu);
    connect(header_, &QCheckBox::toggled, this, [this](bool checked) {
        logic_.SetHeader(checked);
        Refresh();
    });
    for (QRadioButton* button : {keyNamedRow_, keyRow_, keyText_}) {
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                KeyChanged();
            }
        });
    }
    connect(keyRowNumber_, &QSpinBox::valueChanged, this, [this] {
        if (keyRow_->isChecked()) {
            KeyChanged();
        }
    });
    connect(keyTextEdit_, &QLineEdit::textEdited, this, [this] {
        if (keyText_->isChecked()) {
            KeyChanged();
        }
    });
    connect(impor_, &QPushButton::clicked, this, [this] {
        logic_.ImporClick();
        if (logic_.Accepted()) {
            accept();
        }
    });
    connect(batal_, &QPushButton::clicked, this, [this] {
        logic_.BatalClick();
        reject();
    });
    Refresh();
}

ImporSpreadsheetDialog::~ImporSpreadsheetDialog() = default;

bool ImporSpreadsheetDialog::Run() {
    const bool closedWithImpor = exec() == QDialog::Accepted;
    if (!closedWithImpor) {
        logic_.BatalClick();
    }
    return closedWithImpor && logic_.Accepted();
}

void ImporSpreadsheetDialog::ShowRoleMenu(int column) {
    menuColumn_ = column;
    const TFImporSpreadsheet::ColumnRole current = logic_.RoleOf(static_cast<std::size_t>(column));
    const QList<QAction*> actions = roleMenu_->actions();
    for (std::size_t i = 0; i < TFImporSpreadsheet::Roles.size(); ++i) {
        actions[static_cast<int>(i)]->setChecked(TFImporSpreadsheet::Roles[i] == current);
    }
    const QHeaderView* heading = preview_->horizontalHeader();
    const QPoint below(heading->sectionViewportPosition(column), heading->height());
    roleMenu_->popup(heading->viewport()->mapToGlobal(below));
}

void ImporSpreadsheetDialog::KeyChanged() {
    const KeySource source = keyRow_->isChecked()    ? KeySource::Row
                             : keyText_->isChecked() ? KeySource::Text
                                                     : KeySource::NamedRow;
    logic_.SetKeySource(source, static_cast<std::size_t>(keyRowNumber_->value() - 1),
                        keyTextEdit_->text().toStdString());
    Refresh();
}

void ImporSpreadsheetDialog::Refresh() {
    model_->Reload();
    checkList_->clear();
    for (const std::string& line : logic_.CheckLines()) {
        checkList_->addItem(Text(line));
    }
    impor_->setEnabled(logic_.CanImport());
}

} // namespace taviro::gui
