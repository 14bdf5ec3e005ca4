// SPDX-License-Identifier: MIT
#pragma once

// Korvel's one window: the grid of the four partition entries, the text box
// of the loader bytes, the button of the read command and its open dialog.
// All of it is built from the stored form description TFORM1.

#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/memo.h"
#include "platform/vcl/open_dialog.h"
#include "platform/vcl/published.h"
#include "platform/vcl/string_grid.h"

class TForm1 : public TForm {
  public: // published: bound by name from the stored description
    TOpenDialog* OpenFileDlg;
    TStringGrid* StringGrid1;
    TButton* btnAPI;
    TMemo* Memo1;
    // The read command, in read_command.cpp. The stored button names it
    // ("OnClick = btnAPIClick" in form1.dfm); the form reader finds it by that
    // name in the table of Methods in form1.cpp.
    void btnAPIClick(TObject* Sender);

  public:
    explicit TForm1(TComponent* Owner);
    ~TForm1() override;

    // The published part above, by name.
    static const TFormClass Published;
};

extern TForm1* Form1;
