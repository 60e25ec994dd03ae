#pragma once

// Wires the shell services into the main window: the exception hook, the
// back-stage pages "Other", "Help & Support" and "About", the update check
// ten seconds after start and the clean-up of old bug reports after a minute.

class TfrmMaster;
class TfrmAboutZARQ;
class TframeOtherBackStageView;
class TframeZARQSupport;

struct TShellServicePages
{
    TframeOtherBackStageView* Other = nullptr;
    TframeZARQSupport* Support = nullptr;
    TfrmAboutZARQ* About = nullptr;
};

TShellServicePages InstallShellServices(TfrmMaster& aMaster);
