// SPDX-License-Identifier: MIT
#include "platform/vcl/component.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
    if (owner_ != nullptr) {
        owner_->components_.push_back(this);
    }
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_ != nullptr) {
        // Without this the owner's DestroyComponents would later delete this object a second time.
        auto& siblings = owner_->components_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount()) {
        return nullptr;
    }
    return components_[static_cast<std::size_t>(Index)];
}

// Looks at direct components only, case included; of two with the same name, the older is found.
TComponent* TComponent::FindComponent(std::string_view Name) const {
    for (auto* component : components_) {
        if (component->name_ == Name) {
            return component;
        }
    }
    return nullptr;
}

void TComponent::DestroyComponents() {
    // Each one leaves this list as it goes.
    while (!components_.empty()) {
        // back() is read afresh each round, because a destructor may take siblings with it.
        delete components_.back();
    }
}
