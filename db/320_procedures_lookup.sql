set term ^ ;

-- The display text of a reference: the column RESULT_FIELD of the row of TABLE_NAME whose ID is the
-- given key, as text; no row when there is no such record. Both names may be given bare (upper-cased,
-- as the engine stores unquoted names) or enclosed in double quotes (taken as written). Only a table
-- or view that exists, with an ID column and the named column, is read, and both names are quoted as
-- identifiers, so the names cannot turn the statement into other SQL.
create procedure GET_LOOKUP_RESULT (TABLE_NAME varchar(70), ID bigint, RESULT_FIELD varchar(70))
returns (RESULT varchar(1000))
as
declare variable TNAME varchar(70);
declare variable FNAME varchar(70);
begin
  TNAME = SQL_OBJECT_NAME(TABLE_NAME);
  FNAME = SQL_OBJECT_NAME(RESULT_FIELD);
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :TNAME)) then
    exception RAISE$ERROR 'Unknown table ' || coalesce(TABLE_NAME, 'null');
  if (not exists(select 1 from RDB$RELATION_FIELDS
                 where RDB$RELATION_NAME = :TNAME and RDB$FIELD_NAME = :FNAME)) then
    exception RAISE$ERROR 'Unknown column ' || coalesce(RESULT_FIELD, 'null');
  if (not exists(select 1 from RDB$RELATION_FIELDS
                 where RDB$RELATION_NAME = :TNAME and RDB$FIELD_NAME = 'ID')) then
    exception RAISE$ERROR 'The table ' || TABLE_NAME || ' has no ID column';
  if (ID is null) then
    exit;
  for execute statement ('select cast("' || replace(FNAME, '"', '""') || '" as varchar(1000)) from "' ||
                         replace(TNAME, '"', '""') || '" where ID = ?') (ID)
    into :RESULT
  do
  begin
    suspend;
    exit;
  end
end^

set term ; ^
