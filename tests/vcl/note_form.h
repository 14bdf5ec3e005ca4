// SPDX-License-Identifier: MIT
#pragma once

// A small form class for the tests of the form reader: one component field
// of each class that a description may name, and one event handler.

#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/memo.h"
#include "platform/vcl/open_dialog.h"
#include "platform/vcl/published.h"
#include "platform/vcl/string_grid.h"

class TNoteForm : public TForm {
  public:
    TMemo* Notes = nullptr;
    TStringGrid* Table = nullptr;
    TButton* Go = nullptr;
    TOpenDialog* Pick = nullptr;
    void GoClick(TObject* Sender) { clickedBy.push_back(Sender); }

    explicit TNoteForm(TComponent* Owner) : TForm(Owner) {}

    std::vector<TObject*> clickedBy;

    static constexpr TPublishedField Fields[] = {
        PublishedField<&TNoteForm::Notes>("Notes"),
        PublishedField<&TNoteForm::Table>("Table"),
        PublishedField<&TNoteForm::Go>("Go"),
        PublishedField<&TNoteForm::Pick>("Pick"),
    };
    static constexpr TPublishedMethod Methods[] = {
        PublishedMethod<&TNoteForm::GoClick>("GoClick"),
    };
    static constexpr TFormClass Published{"TNoteForm", Fields, Methods};
};
