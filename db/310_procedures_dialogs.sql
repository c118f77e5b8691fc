set term ^ ;

-- The caption or button text of a message dialog in a language. A language without the text (also
-- language 0, before any login) falls back to the report language of the global options. No row
-- when neither has it: the program then shows the key itself.
create procedure DLG_MSG_GET (MSG_ID varchar(100), LNG_ID integer)
returns (RESULT varchar(1000))
as
declare variable REP_LNG integer;
begin
  if (exists(select 1 from LNG_DIALOGS D where D.LNG_ID = :LNG_ID and D.MSG_ID = :MSG_ID)) then
  begin
    select D.MSG_VALUE from LNG_DIALOGS D where D.LNG_ID = :LNG_ID and D.MSG_ID = :MSG_ID into :RESULT;
    suspend;
    exit;
  end
  select GO.REP_LANGUAGE from CFG_GLOBAL_OPTIONS GO where GO.ID = 1 into :REP_LNG;
  if (exists(select 1 from LNG_DIALOGS D where D.LNG_ID = :REP_LNG and D.MSG_ID = :MSG_ID)) then
  begin
    select D.MSG_VALUE from LNG_DIALOGS D where D.LNG_ID = :REP_LNG and D.MSG_ID = :MSG_ID into :RESULT;
    suspend;
  end
end^

-- A message text by key in a language, with the same fall-back to the report language.
create procedure GET_MESSAGE (MSG_ID varchar(100), LNG_ID integer)
returns (RESULT varchar(4000))
as
declare variable REP_LNG integer;
begin
  if (exists(select 1 from LNG_MESSAGES M where M.LNG_ID = :LNG_ID and M.MSG_ID = :MSG_ID)) then
  begin
    select M.MSG_VALUE from LNG_MESSAGES M where M.LNG_ID = :LNG_ID and M.MSG_ID = :MSG_ID into :RESULT;
    suspend;
    exit;
  end
  select GO.REP_LANGUAGE from CFG_GLOBAL_OPTIONS GO where GO.ID = 1 into :REP_LNG;
  if (exists(select 1 from LNG_MESSAGES M where M.LNG_ID = :REP_LNG and M.MSG_ID = :MSG_ID)) then
  begin
    select M.MSG_VALUE from LNG_MESSAGES M where M.LNG_ID = :REP_LNG and M.MSG_ID = :MSG_ID into :RESULT;
    suspend;
  end
end^

set term ; ^
