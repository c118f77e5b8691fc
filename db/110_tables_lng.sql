-- Interface languages and the message texts of the program, one row per language and key.
create table LNG_LANGUAGES (
  ID integer not null,
  CODE varchar(10) not null,    -- short code, also the name of a language pack file
  NAME varchar(64) not null,
  constraint PK_LNG_LANGUAGES primary key (ID),
  constraint UNQ_LNG_LANGUAGES_CODE unique (CODE)
);

create generator GEN_LNG_LANGUAGES_ID;

-- Messages by key (MSG_ID, a short lower-case key or "er" plus a constraint or column name).
create table LNG_MESSAGES (
  LNG_ID integer not null,
  MSG_ID varchar(100) not null,
  MSG_VALUE varchar(4000),
  constraint PK_LNG_MESSAGES primary key (LNG_ID, MSG_ID),
  constraint FK_LNG_MESSAGES_LNG foreign key (LNG_ID) references LNG_LANGUAGES (ID) on delete cascade
);
