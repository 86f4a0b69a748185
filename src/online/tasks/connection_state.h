#pragma once

namespace nuvel {

enum class ConnectionState {
  Disconnected,
  GettingHostName,
  Connecting,
  WaitingForGreeting,
  SendingModeReader,
  WaitingForModeReaderAck,
  SendingAuthUser,
  WaitingForAuthUserAck,
  SendingAuthPassword,
  WaitingForAuthPasswordAck,  // Also takes the mail server's greeting.
  Idle,
  SendingQuit,
  WaitingForBye,
  SendingNewGroupsCmd,
  WaitingForNewGroups,
  ReceivingNewGroups,
  SendingGroupCmd,
  WaitingForGroup,
  SendingXOverCmd,
  WaitingForXOver,
  ReceivingXOver,
  SendingGroupForArticleCmd,
  WaitingForGroupForArticle,
  SendingArticleCmd,
  WaitingForArticle,
  ReceivingArticle,
  SavingBodyAsFile,
  SendingAliveCmd,
  WaitingForAlive,
  SendingPostCmd,
  WaitingForPostStart,
  SendingMsg,
  WaitingForPostAck,
  SendingSMTPHelo,  // These two also carry RSET.
  WaitingForSMTPHeloAck,
  SendingMailFrom,
  SendingRcptTo,
  WaitingForRcptToAck,  // Also takes the reply to MAIL From.
  SendingData,
  WaitingForDataAck,
  SendingMailBody,
  WaitingForMailBodyAck,
};

enum class StateInput {
  OpDone,         // A socket operation other than reading a line has finished.
  OpError,        // One has failed or timed out.
  Response,       // A final reply line.
  ResponseError,  // One with a code from 400 to 599.
};

}  // namespace nuvel
