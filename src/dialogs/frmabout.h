#pragma once

#include "platform/platform.h"

#include <QDialog>

#include <stdexcept>

class ClickLabel;
class QLabel;
class QPushButton;

// Raised by GetKeyValue for a registry value that holds no data at all.
class RegistryValueError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The About box: the program's name, version, description, a credit line and the contact
// address, with a mail link and a button that starts the system information tool.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(const Platform &platform);

    QPushButton *cmdOK;
    QLabel *picIcon;
    QPushButton *cmdSysInfo;
    QLabel *lblDescription;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *Label4;     // credit line
    ClickLabel *Label3; // contact address
    QLabel *Label1;     // banner

    void StartSysInfo();
    // Reads one registry value into KeyVal; false (KeyVal empty) when the key or value cannot
    // be read. Throws RegistryValueError for a value without data.
    bool GetKeyValue(quint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);

public slots:
    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void Label3_Click();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Platform m_platform;
    QPixmap m_background;
};
