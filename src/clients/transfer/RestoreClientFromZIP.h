#pragma once

// The window that chooses a client record file to load and its password.
// The shell reads and imports the file.

#include "ui/framework/ZARQBaseForm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmRestoreClientRecFromZIP : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmRestoreClientRecFromZIP(QWidget* aOwner = nullptr);

    QString ZipFileName() const;
    bool HasPassword() const;
    QString Password() const;

    // The open dialog; replaceable for tests.
    std::function<QString(const QString& aStart)> GetOpenFileName;

    void UpdateControls();

    QComboBox* FileNameBox() const { return comZipFileName; }
    QLineEdit* PasswordEdit() const { return edtPassword; }
    QCheckBox* ShowPasswordCheck() const { return chkShowPassword; }
    QPushButton* LoadButton() const { return btnLoad; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void FileNameEdited(const QString& aText);
    void Browse();

    int FLoading = 0;
    QComboBox* comZipFileName = nullptr;
    QLineEdit* edtPassword = nullptr;
    QCheckBox* chkShowPassword = nullptr;
    QPushButton* btnLoad = nullptr;
    QPushButton* btnCancel = nullptr;
};
