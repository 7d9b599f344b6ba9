#include "frmyw_Gys_Syb.h"
#include "platform/formregistry.h"

frmyw_Gys_Syb::frmyw_Gys_Syb(QWidget* parent) : partnerwin::PartnerWindow(partnerwin::GysWindowKind(), parent) {}

static const bool gysSybRegistered = TVRN_REGISTER_FORM(frmyw_Gys_Syb);
