#pragma once

#include "platform/win_app.h"

/// The application: its whole run is one modal run of the main dialog. The program has exactly
/// one, theApp, which registers itself as the framework's application.
class CDrelvoApp : public drelvo::platform::CWinApp {
  public:
    CDrelvoApp();
    ~CDrelvoApp() override;

    drelvo::platform::BOOL InitInstance() override;
};

extern CDrelvoApp theApp;
