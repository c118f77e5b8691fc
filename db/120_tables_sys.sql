-- System tables of the start-up cache and the message component: stored SQL of the data frames,
-- interface texts, report messages and dialog captions per language, users, groups and their
-- front, hotel and shop privileges, user-defined operations per form, and the templates of amounts
-- in words.

-- Statements of the data frames. FORM_NAME is "f" plus the frame's book name or the owning form's
-- name without a numeric suffix, QUERY_NAME the frame's name; SQL_TYPE 1 select, 2 insert, 3 update,
-- 4 delete, 5 refresh.
create table SYS_SQL (
  ID integer not null,
  FORM_NAME varchar(100) not null,
  QUERY_NAME varchar(100) not null,
  SQL_TYPE smallint not null,
  SQL_TEXT blob sub_type text,
  constraint PK_SYS_SQL primary key (ID)
);
create index IDX_SYS_SQL_FORM_QUERY on SYS_SQL (FORM_NAME, QUERY_NAME);
create generator GEN_SYS_SQL_ID;

-- Captions, hints and list items of controls per language, window key and control name.
create table LNG_INTERFACE (
  LNG_ID integer not null,
  FORM_NAME varchar(100) not null,
  CONTROL_NAME varchar(100) not null,
  CAPTION varchar(1000),
  HINT varchar(1000),
  ITEMS blob sub_type text,       -- the lines of a list control as one text
  constraint PK_LNG_INTERFACE primary key (LNG_ID, FORM_NAME, CONTROL_NAME),
  constraint FK_LNG_INTERFACE_LNG foreign key (LNG_ID) references LNG_LANGUAGES (ID) on delete cascade
);

-- Texts of printed reports by key.
create table LNG_REP_MSG (
  LNG_ID integer not null,
  MSG_ID varchar(100) not null,
  MSG_VALUE varchar(4000),
  constraint PK_LNG_REP_MSG primary key (LNG_ID, MSG_ID),
  constraint FK_LNG_REP_MSG_LNG foreign key (LNG_ID) references LNG_LANGUAGES (ID) on delete cascade
);

-- Window captions and button texts of the message dialogs ("SMsgDlgYes", ...), read through DLG_MSG_GET.
create table LNG_DIALOGS (
  LNG_ID integer not null,
  MSG_ID varchar(100) not null,
  MSG_VALUE varchar(1000),
  constraint PK_LNG_DIALOGS primary key (LNG_ID, MSG_ID),
  constraint FK_LNG_DIALOGS_LNG foreign key (LNG_ID) references LNG_LANGUAGES (ID) on delete cascade
);

-- Users, security groups and membership.
create table SEC_USERS (
  ID integer not null,
  USER_LOGIN varchar(64) not null,
  constraint PK_SEC_USERS primary key (ID),
  constraint UNQ_SEC_USERS_LOGIN unique (USER_LOGIN)
);
create generator GEN_SEC_USERS_ID;

create table SEC_GROUPS (
  ID integer not null,
  NAME varchar(100) not null,
  constraint PK_SEC_GROUPS primary key (ID)
);
create generator GEN_SEC_GROUPS_ID;

create table SEC_MEMBERSHIP (
  USER_ID integer not null,
  GROUP_ID integer not null,
  constraint PK_SEC_MEMBERSHIP primary key (USER_ID, GROUP_ID),
  constraint FK_SEC_MEMBERSHIP_USER foreign key (USER_ID) references SEC_USERS (ID) on delete cascade,
  constraint FK_SEC_MEMBERSHIP_GROUP foreign key (GROUP_ID) references SEC_GROUPS (ID) on delete cascade
);

-- Yes/no privileges of a group, one row per group and one column per privilege (1 granted, 0 not).
-- Restaurant front and cash.
create table SEC_FRONT_PRIVILEGES (
  GROUP_ID integer not null,
  IS_FISCAL_OPERATOR smallint default 0 not null,
  CAN_CARD smallint default 0 not null,
  CAN_CASH smallint default 0 not null,
  IS_PAYMENT smallint default 0 not null,
  IS_BACK_ALLOW smallint default 0 not null,
  CAN_TRANSFER_CHEQUE smallint default 0 not null,
  IS_FRONT_OPERATOR smallint default 0 not null,
  IS_FRONT_ADMIN smallint default 0 not null,
  CAN_BANK smallint default 0 not null,
  CAN_EMPLOYEE_OUT smallint default 0 not null,
  CAN_EMPLOYEE_IN smallint default 0 not null,
  CAN_CLIENT_OUT smallint default 0 not null,
  CAN_CLIENT_IN smallint default 0 not null,
  CAN_ORG_OUT smallint default 0 not null,
  CAN_BARCODE_SEARCH smallint default 0 not null,
  CAN_BONUS smallint default 0 not null,
  CAN_ORG_IN smallint default 0 not null,
  CAN_CASH_DOCS smallint default 0 not null,
  CAN_CLOSE_SHIFTS smallint default 0 not null,
  CAN_CHANGE_TABLE smallint default 0 not null,
  CAN_DEL_RECORD smallint default 0 not null,
  CAN_DEL_CHEQUE smallint default 0 not null,
  CAN_CHANGE_COUNT smallint default 0 not null,
  CAN_CHANGE_CLIENT smallint default 0 not null,
  CAN_ADD_CHEQUE smallint default 0 not null,
  CAN_CHANGE_CLIENT_BY_LIST smallint default 0 not null,
  CAN_CHANGE_CLIENT_BY_CARD smallint default 0 not null,
  CAN_DIV_CHEQUE smallint default 0 not null,
  CAN_PRINT_WITHOUT_ORDER smallint default 0 not null,
  CAN_PRINT_REFUSE smallint default 0 not null,
  CAN_REFUSE_AFTER_PRINT smallint default 0 not null,
  CAN_REFUSE_AFTER_PREPRINT smallint default 0 not null,
  CAN_PRINT_PRECHEQUE smallint default 0 not null,
  CAN_PREPRINT_WITHOUT_ORDER smallint default 0 not null,
  CAN_OPEN_SHIFTS smallint default 0 not null,
  CAN_PRINT_ORDER smallint default 0 not null,
  CAN_PRINT_CHEQUE smallint default 0 not null,
  CAN_DESCRIBE_CHEQUE smallint default 0 not null,
  CAN_MARK_TIMESHEET smallint default 0 not null,
  CAN_SUBDIV_IN smallint default 0 not null,
  CAN_SUBDIV_OUT smallint default 0 not null,
  CAN_PRINT_WITH_ZERO_PRICE smallint default 0 not null,
  CAN_TIMER_ON_OFF smallint default 0 not null,
  CAN_MODIFY_AFTER_PREPRINT smallint default 0 not null,
  CAN_MODIFY_WEIGHT_CNT smallint default 0 not null,
  CAN_CHANGE_PRICE_F smallint default 0 not null,
  CAN_REPRINT smallint default 0 not null,
  CAN_RETURN smallint default 0 not null,
  SALE_FROM_CLIENT_REST smallint default 0 not null,
  NEW_SALE_FOR_CLIENT smallint default 0 not null,
  CAN_PRINT_WITHOUT_PRECHECK smallint default 0 not null,
  CAN_SHOW_CHECKS_FILTER smallint default 0 not null,
  CAN_SHOW_CHECKS_FILTER_ALL smallint default 0 not null,
  CAN_SHOW_CHECKS_FILTER_CLOSED smallint default 0 not null,
  CAN_SHOW_CHECKS_FILTER_OPENED smallint default 0 not null,
  CAN_SHOW_CHECKS_FILTER_TABLE smallint default 0 not null,
  CAN_SHOW_CHECKS_FILTER_EMPLOYEE smallint default 0 not null,
  CAN_SHOW_CHECKS_FILTER_CLIENT smallint default 0 not null,
  ASK_CENTER_RESPONSIBLE smallint default 0 not null,
  ASK_IO_ITEMS smallint default 0 not null,
  CAN_CHANGE_PERSON_CNT smallint default 0 not null,
  FRONT_USE_TEMP_UID smallint default 0 not null,
  CAN_DOWN_TIMER smallint default 0 not null,
  CAN_DEL_CASH_OPERATIONS smallint default 0 not null,
  CAN_CLIENT_SALDO_MINUS_DELIV smallint default 0 not null,
  CAN_ORG_IN_CARD smallint default 0 not null,
  CAN_ORG_OUT_CARD smallint default 0 not null,
  CAN_EMPLOYEE_IN_CARD smallint default 0 not null,
  CAN_EMPLOYEE_OUT_CARD smallint default 0 not null,
  CAN_CLIENT_IN_CARD smallint default 0 not null,
  CAN_CLIENT_OUT_CARD smallint default 0 not null,
  CAN_SUBDIV_IN_CARD smallint default 0 not null,
  CAN_SUBDIV_OUT_CARD smallint default 0 not null,
  CAN_SHOW_EMPLOYEE smallint default 0 not null,
  CAN_REPRINT_PREPRINT smallint default 0 not null,
  MANDATORY_CONFIRMATION_CLIENT smallint default 0 not null,
  CAN_USE_OP_CL_MENU smallint default 0 not null,
  CAN_MOVE_CHECK_TO_HOTEL smallint default 0 not null,
  CAN_CHANGE_FP smallint default 0 not null,
  constraint PK_SEC_FRONT_PRIVILEGES primary key (GROUP_ID),
  constraint FK_SEC_FRONT_PRIVILEGES_GROUP foreign key (GROUP_ID) references SEC_GROUPS (ID) on delete cascade
);

-- Hotel.
create table SEC_HOTEL_PRIVILEGES (
  GROUP_ID integer not null,
  CAN_CHANGE_PRICE smallint default 0 not null,
  CAN_CHANGE_BASE_PRICE smallint default 0 not null,
  CAN_APPLY_DISCOUNT smallint default 0 not null,
  CAN_CANCEL_DISCOUNT smallint default 0 not null,
  CAN_SET_STATE_0 smallint default 0 not null,
  CAN_SET_STATE_1 smallint default 0 not null,
  CAN_SET_STATE_2 smallint default 0 not null,
  CAN_SET_STATE_3 smallint default 0 not null,
  CAN_SET_LATE smallint default 0 not null,
  CAN_SET_EARLY smallint default 0 not null,
  CAN_SET_OMNITEC_OPTION smallint default 0 not null,
  CAN_WATCH_OTHER_CHECK smallint default 0 not null,
  CAN_SHOW_OUTSER_DEF smallint default 0 not null,
  CAN_SHOW_FILTER_CONTROL smallint default 0 not null,
  CAN_OUSTER_EMPLOYEE smallint default 0 not null,
  CAN_SHOW_FILTER_CANCELED smallint default 0 not null,
  CAN_SET_STATE_4 smallint default 0 not null,
  CAN_SET_STATE_4_IN_1 smallint default 0 not null,
  CAN_DIV_PAYMENT smallint default 0 not null,
  constraint PK_SEC_HOTEL_PRIVILEGES primary key (GROUP_ID),
  constraint FK_SEC_HOTEL_PRIVILEGES_GROUP foreign key (GROUP_ID) references SEC_GROUPS (ID) on delete cascade
);

-- Shop till.
create table SEC_SHOP_PRIVILEGES (
  GROUP_ID integer not null,
  CAN_DEL_POS_IN_CHECK smallint default 0 not null,
  CAN_DEL_CHECK smallint default 0 not null,
  ASC_IF_NO_PRIVELEGES smallint default 0 not null,
  CAN_EDIT_CNT_IN_CHECK smallint default 0 not null,
  CAN_RETURN_CHECK smallint default 0 not null,
  CAN_LANCH_MAJ_CAS smallint default 0 not null,
  CAN_CHANGE_PAY_TYPE smallint default 0 not null,
  CAN_HOLD_CHECK smallint default 0 not null,
  SHOP_CAN_REPRINT smallint default 0 not null,
  constraint PK_SEC_SHOP_PRIVILEGES primary key (GROUP_ID),
  constraint FK_SEC_SHOP_PRIVILEGES_GROUP foreign key (GROUP_ID) references SEC_GROUPS (ID) on delete cascade
);

-- User functions: named SQL operations of a form.
create table FD_USER_FUNCTIONS (
  ID integer not null,
  FORM_NAME varchar(100) not null,
  NAME varchar(255) not null,
  constraint PK_FD_USER_FUNCTIONS primary key (ID)
);
create index IDX_FD_USER_FUNCTIONS_FORM on FD_USER_FUNCTIONS (FORM_NAME);
create generator GEN_FD_USER_FUNCTIONS_ID;

-- User exports of a form.
create table FD_USER_EXPORT_EX (
  ID integer not null,
  FORM_NAME varchar(100) not null,
  NAME varchar(255) not null,
  constraint PK_FD_USER_EXPORT_EX primary key (ID)
);
create index IDX_FD_USER_EXPORT_EX_FORM on FD_USER_EXPORT_EX (FORM_NAME);
create generator GEN_FD_USER_EXPORT_EX_ID;

-- User imports of a form.
create table FD_USER_IMPORT (
  ID integer not null,
  FORM_NAME varchar(100) not null,
  NAME varchar(255) not null,
  constraint PK_FD_USER_IMPORT primary key (ID)
);
create index IDX_FD_USER_IMPORT_FORM on FD_USER_IMPORT (FORM_NAME);
create generator GEN_FD_USER_IMPORT_ID;

-- Additional features: free classification values in a tree of groups. The currencies are the
-- features of the group marked "AF1" under the group marked "CURR".
create table DIC_ADDITIONAL_FEATURES_GRP (
  ID integer not null,
  PARENT_ID integer,
  NAME varchar(100) not null,
  MARK varchar(50),
  constraint PK_DIC_ADDITIONAL_FEATURES_GRP primary key (ID),
  constraint FK_DIC_ADD_FEATURES_GRP_PARENT foreign key (PARENT_ID) references DIC_ADDITIONAL_FEATURES_GRP (ID)
);

create table DIC_ADDITIONAL_FEATURES (
  ID integer not null,
  GRP_ID integer not null,
  VAL varchar(255) not null,
  constraint PK_DIC_ADDITIONAL_FEATURES primary key (ID),
  constraint FK_DIC_ADDITIONAL_FEATURES_GRP foreign key (GRP_ID) references DIC_ADDITIONAL_FEATURES_GRP (ID)
);

-- Templates of amounts in words per language and currency: lines "key=form1;form2;...".
create table SYS_SUM_IN_WORDS (
  LNG_ID integer not null,
  CURR_ID integer not null,
  COMMENT varchar(255),
  TEXT blob sub_type text,
  constraint PK_SYS_SUM_IN_WORDS primary key (LNG_ID, CURR_ID),
  constraint FK_SYS_SUM_IN_WORDS_LNG foreign key (LNG_ID) references LNG_LANGUAGES (ID) on delete cascade,
  constraint FK_SYS_SUM_IN_WORDS_CURR foreign key (CURR_ID) references DIC_ADDITIONAL_FEATURES (ID) on delete cascade
);

-- The report language (messages before any login, report texts) and the currency of the global
-- options. New databases start in Russian with the hryvnia (the first language and currency).
-- Other scripts extend the options table too: a column is added only when it is not there yet.
set term ^ ;
execute block as
begin
  if (not exists(select 1 from RDB$RELATION_FIELDS F
                 where F.RDB$RELATION_NAME = 'CFG_GLOBAL_OPTIONS' and F.RDB$FIELD_NAME = 'REP_LANGUAGE')) then
    execute statement 'alter table CFG_GLOBAL_OPTIONS add REP_LANGUAGE integer default 1';
  if (not exists(select 1 from RDB$RELATION_FIELDS F
                 where F.RDB$RELATION_NAME = 'CFG_GLOBAL_OPTIONS' and F.RDB$FIELD_NAME = 'CURR_ID')) then
    execute statement 'alter table CFG_GLOBAL_OPTIONS add CURR_ID integer default 1';
end^
set term ; ^
