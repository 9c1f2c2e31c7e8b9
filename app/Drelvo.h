#pragma once

#include "win_app.h"

/// The application: its whole run is one modal run of the main dialog.
class CDrelvoApp : public CWinApp {
public:
    CDrelvoApp();
    ~CDrelvoApp() override;

    BOOL InitInstance() override;
};

extern CDrelvoApp theApp;
