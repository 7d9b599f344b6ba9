#include "frmyw_Kh_Syb.h"
#include "platform/formregistry.h"

frmyw_Kh_Syb::frmyw_Kh_Syb(QWidget* parent) : partnerwin::PartnerWindow(partnerwin::KhWindowKind(), parent) {}

static const bool khSybRegistered = TVRN_REGISTER_FORM(frmyw_Kh_Syb);
