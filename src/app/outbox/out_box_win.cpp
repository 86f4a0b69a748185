/*
 * Assembles the out-box window; the caption and the client are in place before Open is called.
 */
#include "app/outbox/out_box_win.h"

#include "app/outbox/out_box_client.h"
#include "platform/system/string_resources.h"

namespace nuvel {

OutBoxWin::OutBoxWin(NewsReaderMDIClient& mdiClient) : MdiChild(mdiClient, IDI_OUTBOX, IDM_OUTBOX) {
  SetCaption(LoadResString(IDS_OUT_BOX));
  SetClient(new OutBoxClient(this));
  Open();
}

}  // namespace nuvel
