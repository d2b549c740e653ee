#pragma once
// The user's steps that place a structure or a point discharge on the example in the real
// frame, for a fixture that clicks the view at mesh nodes (MainFrameTest or one built on it):
// the tool chosen, its two nodes clicked and its dialogs answered OK.
#include <gtest/gtest.h>

#include "boundary/point_discharge_dialog_model.h"
#include "boundary/structure_dialog_models.h"
#include "platform/data_exchange.h"
#include "platform/dialog_seam.h"
#include "platform/scripted_seams.h"

template <class Base>
class StructureSteps : public Base {
protected:
    static constexpr int kAddStructure = 33007, kAddPointDischarge = 33043;

    // A bridge placed over nodes (i1, j1) to (i2, j2).
    void PlaceBridge(int i1, int j1, int i2, int j2)
    {
        orva::ScriptedDialog<CDefineStructureModel> define([](CDefineStructureModel& m) {
            m.OnInitDialog();
            m.OnSelchangeType(3);  // "Bridge"
            m.OnOrientation(1);
            return orva::kDialogOk;
        });
        orva::ScriptedDialog<CBridgeInfoModel> bridge([](CBridgeInfoModel& m) {
            m.m_values[0] = 7.5;
            orva::ScriptedControls c;
            orva::LoadControls(m, c);
            return m.OnOK(c) ? orva::kDialogOk : orva::kDialogCancel;
        });
        this->Command(kAddStructure);
        this->ClickNode(i1, j1);
        this->ClickNode(i2, j2);
        EXPECT_EQ(define.Runs(), 1);
        EXPECT_EQ(bridge.Runs(), 1);
    }
    // A point discharge of water (no chemical) placed over nodes (i1, j1) to (i2, j2).
    void PlacePointDischarge(int i1, int j1, int i2, int j2)
    {
        orva::ScriptedDialog<CPointDischargeModel> dialog([](CPointDischargeModel& m) {
            m.OnInitDialog();
            m.OnSelchangeType(1);
            return orva::kDialogOk;
        });
        this->Command(kAddPointDischarge);
        this->ClickNode(i1, j1);
        this->ClickNode(i2, j2);
        EXPECT_EQ(dialog.Runs(), 1);
    }
};
