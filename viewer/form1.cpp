// SPDX-License-Identifier: MIT
#include "viewer/form1.h"

// Ties names in the stored form description to TForm1's members, through a field table and a
// method table that Published combines.
TForm1* Form1;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}

TForm1::~TForm1() = default;

namespace {

constexpr TPublishedField Fields[] = {
    PublishedField<&TForm1::OpenFileDlg>("OpenFileDlg"),
    PublishedField<&TForm1::StringGrid1>("StringGrid1"),
    PublishedField<&TForm1::btnAPI>("btnAPI"),
    PublishedField<&TForm1::Memo1>("Memo1"),
};

// Looked up by name by the setter of a button's OnClick
// (platform/vcl/component_classes.cpp), which stores the call that
// PublishedMethod makes (platform/vcl/published.h) in TButton::OnClick.
constexpr TPublishedMethod Methods[] = {
    PublishedMethod<&TForm1::btnAPIClick>("btnAPIClick"),
};

} // namespace

// constinit rejects any run-time initializer, so this is ready before dynamic initialization in
// any file.
constinit const TFormClass TForm1::Published{"TForm1", Fields, Methods};
